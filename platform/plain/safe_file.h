#pragma once
// Saving a file so that a failure at any step, or a crash, never costs the user the previous
// one; and the Czech wording of file errors that every reader and writer of files shares.
#include <sys/types.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>

// Writes Bytes as the whole new content of FileName: into a new temporary file in the same
// folder, synced, then renamed over the old file, which keeps its permissions (and its owner
// where we may give it). A symbolic link stays a link and the file it points to is replaced; a
// dangling link is replaced itself. An old file that we may not write (write-protected) is
// refused before anything is written, although the folder would let a rename replace it.
// Throws EInOutError "Soubor „FileName“ nelze uložit: step (reason)."; the old file is then as
// it was and no temporary file remains.
void WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes);

// Bytes written one piece after the other, so that a file can be written from memory the caller
// already holds (the rows of a picture) without copying it into one buffer first.
using TBytePieces = std::span<const std::span<const std::uint8_t>>;

void WriteFileSafely(const std::string& FileName, TBytePieces Pieces);

// The new content of FileName, written whole into a temporary file in the same folder and
// synced, that takes the name only when committed; dropped uncommitted, it is removed. Several
// files that must appear together are prepared first and committed last.
class TPreparedFile {
public:
    // Throws EInOutError as WriteFileSafely does; no temporary file then remains.
    TPreparedFile(const std::string& FileName, TBytePieces Pieces);
    ~TPreparedFile();
    TPreparedFile(TPreparedFile&& other) noexcept;
    TPreparedFile(const TPreparedFile&) = delete;
    TPreparedFile& operator=(const TPreparedFile&) = delete;
    TPreparedFile& operator=(TPreparedFile&&) = delete;

    // Replaces the file of that name (see WriteFileSafely). Throws EInOutError.
    void Commit();
    // Takes the name only while nothing of that name exists, so that a file that appeared
    // since the caller looked is never replaced. Throws EInOutError.
    void CommitAsNew();
    // Removes the committed file again, unless something else has taken its name since; for a
    // file that must not stay when the one committed after it fails. Never throws.
    void RemoveCommitted() noexcept;

private:
    friend class TFileWriter;
    TPreparedFile() = default;

    std::string fileName_;  // as the caller named it, for messages
    std::string target_;    // the file that is replaced (a link's target)
    std::string tempPath_;  // empty once committed or moved from
    dev_t device_ = 0;      // the written file, to know it again under its name
    ino_t inode_ = 0;
};

// The same file written piece by piece while the caller makes its content (a picture being
// decoded), each piece at the offset the caller gives, so that writing overlaps that work. A
// failure (of the checks and the creation, or of a write) is kept rather than thrown, and the
// pieces after it are not written: the caller's own errors come first, and Finish reports the
// file's. Dropped unfinished, the temporary file is removed.
class TFileWriter {
public:
    explicit TFileWriter(const std::string& FileName);
    ~TFileWriter();
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    void WriteAt(std::uint64_t Offset, TBytePieces Pieces) noexcept;
    // Asks the system to start putting what was written so far on the disk, so that the sync
    // at the end waits for less; only advice, never a failure.
    void StartWriteBack() noexcept;
    // Syncs and closes the file. Throws EInOutError for the first failure, as TPreparedFile's
    // constructor does; no temporary file then remains.
    TPreparedFile Finish();

private:
    void Fail() noexcept;

    TPreparedFile file_;
    int fd_ = -1;
    std::exception_ptr failure_;
};

// Removes from Folder the temporary files of the writers above that a killed process left:
// those of their naming whose process no longer runs. The files of a process that still runs
// (another instance in the middle of a save) stay, and so does anything that cannot be removed.
void RemoveStaleTemporaryFiles(const std::string& Folder);

// Throws EInOutError "Soubor „FileName“ nelze uložit: Why." for a save refused before writing.
[[noreturn]] void ThrowCannotSave(const std::string& FileName, const std::string& Why);

// The system's reason for errno value err in Czech, named for the errors a user can do something
// about and by its number otherwise.
std::string SystemErrorReason(int err);

// FileName in Czech quotation marks, as messages show it.
std::string QuotedFileName(const std::string& FileName);
