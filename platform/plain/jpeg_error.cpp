#include "platform/plain/jpeg_error.h"

#include <jerror.h>

#include <type_traits>

static_assert(std::is_standard_layout_v<TJpegErrorManager>);

TJpegErrorManager::TJpegErrorManager()
{
    jpeg_std_error(&pub_);
    pub_.error_exit = &ErrorExit;
    pub_.emit_message = &EmitMessage;
    pub_.output_message = &OutputMessage;
}

void TJpegErrorManager::ErrorExit(j_common_ptr info)
{
    auto* self = reinterpret_cast<TJpegErrorManager*>(info->err);
    (*info->err->format_message)(info, self->message_);
    std::longjmp(self->jump_, 1);
}

// Level -1 is a warning; higher levels are trace messages, never shown.
void TJpegErrorManager::EmitMessage(j_common_ptr info, int level)
{
    if (level != -1) return;
    switch (info->err->msg_code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        // The library would go on with made-up data; a damaged photograph is refused instead.
        ErrorExit(info);
        break;
    default:
        ++info->err->num_warnings;
        break;
    }
}
