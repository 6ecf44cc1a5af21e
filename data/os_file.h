#pragma once
#include <string>
#include <string_view>

// The few file calls a durable save needs that the standard library does not
// offer: creating a file that must not exist yet, flushing a file and a folder
// to the disk, and telling whether a save's temporary file was left behind by
// a process that has ended. One implementation per system; os_file_posix.cpp
// is the one for POSIX systems. Handles are the system's file descriptors.
namespace osfile {

// The running process's id, as it appears in temporary file names.
long CurrentProcessId();

// Creates the file `path` for writing; it must not exist yet. While the file
// stays open it is held (locked) so that no other process takes it for a
// leftover. Returns the handle, or -1; `nameTaken` is true when a file of that
// name already existed.
int CreateNewFile(const std::string& path, bool& nameTaken);

// Writes every byte, going on after partial writes. False on any error.
bool WriteAll(int handle, std::string_view bytes);

// Flushes the file's bytes and size to the disk.
bool SyncFile(int handle);

// Closes the handle (and so releases the hold). False when closing failed.
bool CloseFile(int handle);

// Flushes the folder's entries (a rename in it) to the disk. A file system
// that cannot flush folders counts as success.
bool SyncFolder(const std::string& folder);

// True when the regular file `path`, made by process `ownerId`, is left over:
// that process no longer runs and no process holds the file.
bool IsAbandoned(const std::string& path, long ownerId);

// The system's words for why the last failed call of this file failed
// ("No space left on device").
std::string LastErrorText();

// Opens (creating it when needed) the lock file `path` and takes its
// exclusive lock, waiting at most `patienceMs` milliseconds for another
// process to release it. Returns the handle, or -1. The lock goes with the
// handle (UnlockFile) or with the process, however it ends.
int LockFile(const std::string& path, int patienceMs);
void UnlockFile(int handle);

}  // namespace osfile
