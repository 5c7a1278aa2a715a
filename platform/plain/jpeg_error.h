#pragma once
// libjpeg's default error handler ends the process. This one jumps back to the call that Run
// started, keeping the library's message, so that the caller releases the codec and raises the
// error as an exception. Warnings that mean damaged or missing data end the work the same way;
// harmless ones (stray bytes between markers, an unknown header revision) are ignored.
// Decoding and encoding share it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

#include <jpeglib.h>

class TJpegErrorManager {
public:
    TJpegErrorManager();
    TJpegErrorManager(const TJpegErrorManager&) = delete;
    TJpegErrorManager& operator=(const TJpegErrorManager&) = delete;

    // For the codec's err field, set before jpeg_create_decompress or jpeg_create_compress.
    jpeg_error_mgr* Manager() { return &pub_; }

    // Runs Steps, which must call libjpeg and nothing else that owns resources: an error leaves
    // it by longjmp, so no object with a destructor may live inside it. Returns false when
    // libjpeg reported an error; Message then says which.
    template <class F>
    bool Run(F&& Steps)
    {
        if (setjmp(jump_) != 0) return false;
        Steps();
        return true;
    }

    // libjpeg's own text of the last error.
    std::string Message() const { return message_; }

private:
    static void ErrorExit(j_common_ptr info);
    static void EmitMessage(j_common_ptr info, int level);
    static void OutputMessage(j_common_ptr) {}

    jpeg_error_mgr pub_;  // first, so that the codec's pointer to it leads back to this object
    std::jmp_buf jump_;
    char message_[JMSG_LENGTH_MAX] = {};
};
