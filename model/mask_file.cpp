#include "model/mask.h"
#include "platform/errors.h"

void TMask::SaveMaskFile(const std::string& FileName, const TLayerList&, const TSchemeList&) const
{
    throw EInOutError("not yet written: " + FileName);
}

std::unique_ptr<TMask> TMask::CreateFromFile(const std::string& FileName, TLayerList&, TSchemeList&)
{
    throw EInOutError("not yet written: " + FileName);
}
