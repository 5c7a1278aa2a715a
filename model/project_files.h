#pragma once
// A project on disk: the picture, a 24-bit BMP, and its mask file beside it (the picture's
// name followed by ".mask"), in one of the two project folders under the program folder.
#include <memory>
#include <stdexcept>
#include <string>

#include "model/layer.h"
#include "model/mask.h"
#include "platform/bitmap24.h"

enum class TProjectFolder { Exteriors, Interiors };

// "domy" or "interier".
const char* ProjectFolderName(TProjectFolder Folder);

// A name that stands for one visible file inside a folder: not empty, no folder separator of
// either system, not "." or "..", and not hidden (a leading dot), since no list shows those.
bool IsPlainFileName(const std::string& Name);

// ProgramDir/domy/FileName or ProgramDir/interier/FileName; paths are only ever built this way.
// Throws EInOutError for a FileName that is not plain.
std::string ProjectPath(const std::string& ProgramDir, TProjectFolder Folder, const std::string& FileName);

// The picture name an imported photograph gets: its file name without the folder, with its last
// extension replaced by ".bmp" (dum.jpg gives dum.bmp, dum.2.JPG dum.2.bmp, dum dum.bmp).
std::string ImportedPictureName(const std::string& PhotoPath);

// Something of that name exists (a file, a folder or a link, also one that leads nowhere).
bool NameTaken(const std::string& Path);

// Both the picture and its mask file can be opened for reading and writing, as a project must.
bool ProjectFilesOpenable(const std::string& PicturePath);

// The picture's size differs from its mask's: the renderer and the tools need them equal.
class EProjectMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TProjectFiles {
    TBitmap24 Photo;
    std::unique_ptr<TMask> Mask;
    TLayerList Layers;
    TSchemeList Schemes;
};

// Reads the mask file and then the picture, converted to 24 bits. Throws EInOutError for a file
// that cannot be read or is damaged, EMaskFileRefused for a mask file of more than 255 layers
// or of none (a project always has "Originál"), and EProjectMismatch.
TProjectFiles ReadProjectFiles(const std::string& PicturePath);

// Writes a new project's picture and mask file: both are written whole under temporary names
// first, then the mask file takes its name (replacing a mask file without a picture, which is
// no project) and last the picture, only while no file has its name. On any failure neither
// file remains and no project that existed is changed. Throws EInOutError.
void WriteNewProjectFiles(const std::string& PicturePath, const TBitmap24& Photo, const TMask& Mask,
                          const TLayerList& Layers, const TSchemeList& Schemes);

// Turns a JPEG photograph into a new project at PicturePath: decoded (TJpegReader), a blank
// mask of its size, the layer "Originál" alone and no scheme, both files written as
// WriteNewProjectFiles writes them. Returns what was written. Throws EInOutError, also before
// decoding for a photograph that would not fit in the memory available twice over (it is
// shown in a display picture of its own size); nothing is then left on disk.
TProjectFiles ImportPhotograph(const std::string& PhotoPath, const std::string& PicturePath);

// Removes a project's picture and then its mask file; a file that is already gone is no
// failure. Throws EInOutError naming the file that could not be removed.
void DeleteProjectFiles(const std::string& PicturePath);
