// TFile on Windows.

#include <windows.h>

#include <algorithm>
#include <utility>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/win32/system_calls.h"

namespace pelkonv {

using win32::gSystemCalls;
using win32::Handle;
using win32::LastError;

namespace {

// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t kPiece = 1 << 30;

}  // namespace

// The bytes are UTF-8. Going through u8string says so; a plain std::string would be read in the
// system's code page.
std::filesystem::path PathFromBytes(const std::string& bytes) {
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string BytesFromPath(const std::filesystem::path& path) {
  const std::u8string bytes = path.u8string();
  return std::string(bytes.begin(), bytes.end());
}

std::optional<TFile> TFile::TryOpenForReading(const std::filesystem::path& path,
                                              int& error) {
  // Copied before the file is opened: if the copy threw afterwards, nothing would own the handle.
  std::filesystem::path owned = path;
  const HANDLE handle = gSystemCalls.CreateFile(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastError();
    return std::nullopt;
  }
  return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(owned));
}

void TFile::Abandon(std::intptr_t handle) noexcept {
  gSystemCalls.CloseHandle(Handle(handle));
}

std::int64_t TFile::Size() {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(Handle(handle_), &size)) Fail(LastError());
  return size.QuadPart;
}

// One call reads at most kPiece bytes, so a larger request comes back short; 0 means the end of
// the file.
std::size_t TFile::Read(char* data, std::size_t size) {
  DWORD read = 0;
  if (!gSystemCalls.ReadFile(Handle(handle_), data,
                             static_cast<DWORD>(std::min(size, kPiece)), &read,
                             nullptr)) {
    Fail(LastError());
  }
  return read;
}

// An offset in the OVERLAPPED structure reads there on a handle opened
// for synchronous reads, as pread does.
std::size_t TFile::ReadAt(std::int64_t offset, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    // The 64-bit position is split over two DWORDs: at 5 GiB, 0x140000000, OffsetHigh is 1 and
    // Offset 0x40000000.
    const std::uint64_t at =
        static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(got);
    OVERLAPPED where = {};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD read = 0;
    if (!gSystemCalls.ReadFile(Handle(handle_), data + got,
                               static_cast<DWORD>(std::min(size - got, kPiece)),
                               &read, &where)) {
      const int error = LastError();
      // With an OVERLAPPED offset, a read at or past the end fails with this error instead of
      // giving 0 bytes. It ends the loop, and the caller gets the shorter count.
      if (error == ERROR_HANDLE_EOF) break;
      Fail(error);
    }
    if (read == 0) break;
    got += read;
  }
  return got;
}

void TFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!gSystemCalls.WriteFile(Handle(handle_), data,
                                static_cast<DWORD>(std::min(size, kPiece)),
                                &written, nullptr)) {
      Fail(LastError());
    }
    // Goes on from what was really written, which also carries a block larger than kPiece over
    // several calls.
    data += written;
    size -= written;
  }
}

// Does nothing here; the data is flushed when Sync is called.
void TFile::StartWriteback(std::int64_t, std::int64_t) {}

void TFile::Sync() {
  // FlushFileBuffers needs a handle with write access, which TryOpenForReading does not ask for.
  if (!gSystemCalls.FlushFileBuffers(Handle(handle_))) Fail(LastError());
}

void TFile::Close() {
  const HANDLE handle = Handle(handle_);
  // Forgotten before the close, so that a failure thrown below leaves no handle to be closed a
  // second time.
  handle_ = kNoFile;
  if (!gSystemCalls.CloseHandle(handle)) Fail(LastError());
}

TFileId IdOf(const TFile& file) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!gSystemCalls.GetFileInformationByHandle(Handle(file.handle_),
                                               &information)) {
    file.Fail(LastError());
  }
  // The volume's serial number and the file's index on it identify the file whatever path led to
  // it. The index joins two halves: high 1 and low 2 give 0x100000002.
  return {information.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
              information.nFileIndexLow};
}

}  // namespace pelkonv
