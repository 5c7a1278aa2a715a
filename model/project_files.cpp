#include "model/project_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "model/project.h"

#include "platform/plain/bmp_file.h"
#include "platform/plain/errors.h"
#include "platform/plain/jpeg_file.h"
#include "platform/plain/picture_size.h"
#include "platform/plain/safe_file.h"

const char* ProjectFolderName(TProjectFolder Folder)
{
    return Folder == TProjectFolder::Exteriors ? "domy" : "interier";
}

bool IsPlainFileName(const std::string& Name)
{
    if (Name.empty() || Name.front() == '.') return false;  // ".", ".." and hidden files
    return Name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string ProjectPath(const std::string& ProgramDir, TProjectFolder Folder, const std::string& FileName)
{
    if (!IsPlainFileName(FileName))
        throw EInOutError("Název souboru " + QuotedFileName(FileName) + " nelze použít pro projekt.");
    return ProgramDir + "/" + ProjectFolderName(Folder) + "/" + FileName;
}

std::string ImportedPictureName(const std::string& PhotoPath)
{
    const std::size_t slash = PhotoPath.find_last_of('/');
    std::string name = slash == std::string::npos ? PhotoPath : PhotoPath.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + ".bmp";
}

namespace {

bool OpenableForReadAndWrite(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace

bool NameTaken(const std::string& Path)
{
    struct stat st {};
    return lstat(Path.c_str(), &st) == 0;
}

bool ProjectFilesOpenable(const std::string& PicturePath)
{
    return OpenableForReadAndWrite(PicturePath) && OpenableForReadAndWrite(PicturePath + ".mask");
}

TProjectFiles ReadProjectFiles(const std::string& PicturePath)
{
    TProjectFiles files;
    files.Mask = TMask::CreateFromFile(PicturePath + ".mask", files.Layers, files.Schemes);
    if (files.Layers.empty()) throw EMaskFileRefused("mask file without layers");
    LoadBmpFile(PicturePath, files.Photo);
    if (files.Photo.Width() != files.Mask->Width || files.Photo.Height() != files.Mask->Height)
        throw EProjectMismatch("picture " + std::to_string(files.Photo.Width()) + " x " +
                               std::to_string(files.Photo.Height()) + ", mask " + std::to_string(files.Mask->Width) +
                               " x " + std::to_string(files.Mask->Height));
    return files;
}

namespace {

// Both files written whole under temporary names: the mask file takes its name first, the picture
// last, only while no file has its name.
void CommitNewProject(const std::string& PicturePath, TPreparedFile& picture, TPreparedFile& mask)
{
    // The lists show pictures, so the picture takes its name last: a process killed between the
    // two renames leaves a mask file alone, which no list shows, instead of a picture that
    // cannot be opened. Such a mask file belongs to no project, and the next import of the
    // name replaces it.
    if (NameTaken(PicturePath))
        ThrowCannotSave(PicturePath, "soubor nelze vytvořit (" + SystemErrorReason(EEXIST) + ")");
    mask.Commit();
    try {
        picture.CommitAsNew();
    } catch (...) {
        mask.RemoveCommitted();  // ours: no picture, no project
        throw;
    }
}

}  // namespace

void WriteNewProjectFiles(const std::string& PicturePath, const TBitmap24& Photo, const TMask& Mask,
                          const TLayerList& Layers, const TSchemeList& Schemes)
{
    TPreparedFile picture = PrepareBmpFile(PicturePath, Photo);
    TPreparedFile mask = Mask.PrepareMaskFile(PicturePath + ".mask", Layers, Schemes);
    CommitNewProject(PicturePath, picture, mask);
}

TProjectFiles ImportPhotograph(const std::string& PhotoPath, const std::string& PicturePath)
{
    TProjectFiles files;
    std::optional<TBmpFileWriter> writer;
    {
        TJpegReader reader(PhotoPath);  // released before the files are written
        // Shown, the project holds a display picture of the photograph's size as well.
        CheckPictureFitsInMemory(reader.Width(), reader.Height(), 2 * PictureBytes(reader.Width(), reader.Height()),
                                 PhotoPath);
        // The picture's file is written while the photograph is decoded, each band of rows as it
        // is ready; made at the first band, once the decoder has everything it needs, so that a
        // photograph refused before leaves nothing on disk. A decoding error comes first: the
        // file is then dropped unfinished, whatever became of its writing.
        reader.ReadPicture(files.Photo, [&](const TBitmap24& picture, int firstRow, int rows) {
            if (!writer) writer.emplace(PicturePath, picture.Width(), picture.Height());
            writer->RowsReady(picture, firstRow, rows);
        });
    }
    TPreparedFile picture = writer ? writer->Finish(files.Photo) : PrepareBmpFile(PicturePath, files.Photo);
    writer.reset();
    files.Mask = TMask::CreateBlank(files.Photo.Width(), files.Photo.Height());
    files.Layers = OriginalLayerOnly();
    TPreparedFile mask = files.Mask->PrepareMaskFile(PicturePath + ".mask", files.Layers, files.Schemes);
    CommitNewProject(PicturePath, picture, mask);
    return files;
}

void DeleteProjectFiles(const std::string& PicturePath)
{
    for (const std::string& file : {PicturePath, PicturePath + ".mask"})
        if (unlink(file.c_str()) != 0 && errno != ENOENT)
            throw EInOutError("Soubor " + QuotedFileName(file) + " nelze smazat (" + SystemErrorReason(errno) + ").");
}
