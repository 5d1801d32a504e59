// The Windows file services under faults, as the Linux fault tests sweep
// the C library's calls: each call of a kind fails in turn, once, while the
// sample export converts beside earlier outputs. Every run must succeed or
// fail cleanly, leaving one set of outputs (all earlier or all new) and the
// export as it was, and a later clean run must succeed and leave nothing
// hidden behind. The calls are put in place of the system's through the
// services' table of calls, so that the fallbacks of a failed ReplaceFileW
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, two moves) are reached as well.
//
//   fault_seam_test.exe FOLDER EXPORT
//
// FOLDER is an empty folder to work in, EXPORT the sample export. Prints a
// line for each case and exits with 1 when any went wrong.

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/durable/win32/system_calls.h"
#include "pelkonv/log_converter.h"
#include "tests/support/quiet_ui.h"
#include "pelkonv/paths.h"

namespace {

namespace fs = std::filesystem;
using pelkonv::win32::gSystemCalls;
using pelkonv::win32::kSystemCalls;

enum TCall {
  kCreateFile,
  kReadFile,
  kWriteFile,
  kFlushFileBuffers,
  kCloseHandle,
  kGetFileInformationByHandle,
  kReplaceFile,
  kMoveFile,
  kDeleteFile,
  kFindFirstFile,
};

// A call that fails from its at-th time on (every time, or once), with
// error; a ReplaceFileW failing with ERROR_UNABLE_TO_MOVE_REPLACEMENT_2
// first moves the replaced file to the backup name, as the system does.
struct TFault {
  TCall Call;
  int At;
  bool Every;
  DWORD Error;
};

std::vector<TFault> faults;
int counts[kFindFirstFile + 1];
bool fired;
// How many more creations of a run's temporary find its name taken, as
// when another user made a file of that name first.
int takenTemporaries;

bool Fails(TCall call) {
  const int count = ++counts[call];
  for (const TFault& fault : faults) {
    if (fault.Call == call &&
        (count == fault.At || (fault.Every && count >= fault.At))) {
      if (!fault.Every) fired = true;
      ::SetLastError(fault.Error);
      return true;
    }
  }
  return false;
}

HANDLE WINAPI CreateFileFaulty(LPCWSTR a, DWORD b, DWORD c,
                               LPSECURITY_ATTRIBUTES d, DWORD e, DWORD f,
                               HANDLE g) {
  if (Fails(kCreateFile)) return INVALID_HANDLE_VALUE;
  if (takenTemporaries > 0 && e == CREATE_NEW &&
      std::wstring_view(a).ends_with(L".tmp")) {
    --takenTemporaries;
    fired = true;
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  return kSystemCalls.CreateFile(a, b, c, d, e, f, g);
}
BOOL WINAPI ReadFileFaulty(HANDLE a, LPVOID b, DWORD c, LPDWORD d,
                           LPOVERLAPPED e) {
  return !Fails(kReadFile) && kSystemCalls.ReadFile(a, b, c, d, e);
}
BOOL WINAPI WriteFileFaulty(HANDLE a, LPCVOID b, DWORD c, LPDWORD d,
                            LPOVERLAPPED e) {
  return !Fails(kWriteFile) && kSystemCalls.WriteFile(a, b, c, d, e);
}
BOOL WINAPI FlushFileBuffersFaulty(HANDLE a) {
  return !Fails(kFlushFileBuffers) && kSystemCalls.FlushFileBuffers(a);
}
// A handle whose closing fails is closed all the same.
BOOL WINAPI CloseHandleFaulty(HANDLE a) {
  const BOOL closed = kSystemCalls.CloseHandle(a);
  return !Fails(kCloseHandle) && closed;
}
BOOL WINAPI GetFileInformationByHandleFaulty(
    HANDLE a, LPBY_HANDLE_FILE_INFORMATION b) {
  return !Fails(kGetFileInformationByHandle) &&
         kSystemCalls.GetFileInformationByHandle(a, b);
}
BOOL WINAPI ReplaceFileFaulty(LPCWSTR replaced, LPCWSTR replacement,
                              LPCWSTR backup, DWORD d, LPVOID e, LPVOID f) {
  if (!Fails(kReplaceFile)) {
    return kSystemCalls.ReplaceFile(replaced, replacement, backup, d, e, f);
  }
  if (::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    kSystemCalls.MoveFile(replaced, backup, 0);
    ::SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
  }
  return FALSE;
}
BOOL WINAPI MoveFileFaulty(LPCWSTR a, LPCWSTR b, DWORD c) {
  return !Fails(kMoveFile) && kSystemCalls.MoveFile(a, b, c);
}
BOOL WINAPI DeleteFileFaulty(LPCWSTR a) {
  return !Fails(kDeleteFile) && kSystemCalls.DeleteFile(a);
}
HANDLE WINAPI FindFirstFileFaulty(LPCWSTR a, LPWIN32_FIND_DATAW b) {
  if (Fails(kFindFirstFile)) return INVALID_HANDLE_VALUE;
  return kSystemCalls.FindFirstFile(a, b);
}

const pelkonv::win32::TSystemCalls kFaultyCalls = {
    CreateFileFaulty,   ReadFileFaulty,
    WriteFileFaulty,    FlushFileBuffersFaulty,
    CloseHandleFaulty,  GetFileInformationByHandleFaulty,
    ReplaceFileFaulty,  MoveFileFaulty,
    DeleteFileFaulty,   kSystemCalls.SetFileAttributes,
    FindFirstFileFaulty, kSystemCalls.FindNextFile,
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "(none)";
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct TRun {
  bool Succeeded = false;
  std::string Message;  // the summary, or the failure's text
};

TRun Convert(const fs::path& folder) {
  TQuietUi ui;
  pelkonv::TLogConverter converter(ui);
  TRun run;
  try {
    converter.Convert(pelkonv::BytesFromPath(folder / "eksport.txt"),
                      pelkonv::dfDDMMRR);
    run.Succeeded = ui.Icon == pelkonv::miInformation;
    run.Message = ui.Text;
  } catch (const std::exception& failure) {
    run.Message = failure.what();
  }
  return run;
}

const char kEarlierAdif[] = "earlier ADIF\r\n";
const char kEarlierList[] = "earlier list\r\n";

struct TFolderState {
  std::string Adif, List, Export;
  std::vector<std::string> Hidden;  // names starting with ".pelkonv-"
};

TFolderState StateOf(const fs::path& folder) {
  TFolderState state{ReadFile(folder / "eksport.adi"),
                     ReadFile(folder / "qsl_manager.txt"),
                     ReadFile(folder / "eksport.txt"),
                     {}};
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".pelkonv-")) state.Hidden.push_back(name);
  }
  return state;
}

// Puts the export and, unless asked not to, earlier outputs in folder.
void Reset(const fs::path& folder, const std::string& exportBytes,
           bool earlier = true) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(entry.path());
  }
  WriteFile(folder / "eksport.txt", exportBytes);
  if (!earlier) return;
  WriteFile(folder / "eksport.adi", kEarlierAdif);
  WriteFile(folder / "qsl_manager.txt", kEarlierList);
}

struct TCase {
  const char* Name;
  TCall Call;
  DWORD Error;
  bool MustSucceed;  // the services work around the failure
  std::vector<TFault> Base = {};  // faults in force for the whole run
  bool Earlier = true;  // earlier outputs stand where the new ones go
};

// Far more calls of a kind than a conversion of the sample makes.
constexpr int kMostCalls = 400;

// Runs a case at every call; gives the number of runs that went wrong.
int Sweep(const TCase& c, const fs::path& folder,
          const std::string& exportBytes, const TFolderState& clean) {
  int failing = 0;
  int n = 1;
  for (; n <= kMostCalls; ++n) {
    Reset(folder, exportBytes, c.Earlier);
    faults = c.Base;
    faults.push_back({c.Call, n, false, c.Error});
    for (int& count : counts) count = 0;
    fired = false;
    gSystemCalls = kFaultyCalls;
    const TRun run = Convert(folder);
    gSystemCalls = kSystemCalls;
    if (!fired) break;

    std::vector<std::string> problems;
    const TFolderState state = StateOf(folder);
    if (state.Export != exportBytes) problems.push_back("the export changed");
    const bool earlier =
        c.Earlier ? state.Adif == kEarlierAdif && state.List == kEarlierList
                  : state.Adif == "(none)" && state.List == "(none)";
    const bool fresh = state.Adif == clean.Adif && state.List == clean.List;
    if (run.Succeeded ? !fresh : !earlier) {
      problems.push_back(std::string(run.Succeeded ? "succeeded" : "failed") +
                         " with outputs that are not one set");
    }
    if (!run.Succeeded && c.MustSucceed) {
      problems.push_back("failed where it should work around: " + run.Message);
    }
    if (!run.Succeeded && run.Message.empty()) {
      problems.push_back("failed without a message");
    }
    // A clean run after it repairs whatever was left and succeeds.
    faults = c.Base;
    gSystemCalls = kFaultyCalls;
    const TRun after = Convert(folder);
    gSystemCalls = kSystemCalls;
    const TFolderState then = StateOf(folder);
    if (!after.Succeeded || then.Adif != clean.Adif ||
        then.List != clean.List || !then.Hidden.empty()) {
      problems.push_back("the clean run after it: " + after.Message + ", " +
                         std::to_string(then.Hidden.size()) +
                         " hidden file(s) left");
    }
    if (!problems.empty()) {
      ++failing;
      if (failing <= 3) {
        std::printf("  at call %d: %s; %s\n", n, run.Message.c_str(),
                    problems.front().c_str());
      }
    }
  }
  const int firedAt = n - 1;
  std::printf("[ sweep ] %s: fired at %d call(s), %d run(s) with problems\n",
              c.Name, firedAt, failing);
  if (firedAt == 0) {
    std::printf("  the fault never fired, so nothing was tested\n");
    return 1;
  }
  if (firedAt == kMostCalls) {
    std::printf("  the fault still fires at call %d\n", kMostCalls);
    return 1;
  }
  return failing;
}

// A temporary's name taken: the run starts again under a new id, and when
// the names stay taken it says which file stood in its way; either way it
// leaves one set of outputs and nothing hidden.
int TakenTemporaries(const fs::path& folder, const std::string& exportBytes,
                     const TFolderState& clean) {
  struct TTaken {
    int Times;
    bool Succeeds;
  };
  int failed = 0;
  for (const TTaken taken : {TTaken{1, true}, TTaken{3, true},
                             TTaken{1000, false}}) {
    Reset(folder, exportBytes);
    fired = false;
    takenTemporaries = taken.Times;
    gSystemCalls = kFaultyCalls;
    const TRun run = Convert(folder);
    gSystemCalls = kSystemCalls;
    takenTemporaries = 0;
    const TFolderState state = StateOf(folder);
    const bool ok =
        fired && run.Succeeded == taken.Succeeds && state.Hidden.empty() &&
        (taken.Succeeds
             ? state.Adif == clean.Adif && state.List == clean.List
             : state.Adif == kEarlierAdif && state.List == kEarlierList &&
                   run.Message.starts_with("Nie można utworzyć pliku \"") &&
                   run.Message.find(".tmp\": plik o tej nazwie już "
                                    "istnieje") != std::string::npos);
    std::printf("%s  temporary's name taken %d time(s): %s\n",
                ok ? "ok     " : "FAILED ", taken.Times,
                fired ? run.Message.c_str() : "the fault never fired");
    failed += !ok;
  }
  return failed;
}

// The summary names the export's path as the user gave it, with the
// output's name in place of the export's: separators as typed, and a bare
// name bare.
int SummaryPaths(const fs::path& folder, const std::string& exportBytes) {
  std::string forward = pelkonv::BytesFromPath(folder);
  for (char& c : forward) {
    if (c == '\\') c = '/';
  }
  const std::string backward = pelkonv::BytesFromPath(folder);
  const struct {
    std::string Export;
    std::string Adif;
  } cases[] = {{forward + "/eksport.txt", forward + "/eksport.adi"},
               {backward + "\\eksport.txt", backward + "\\eksport.adi"},
               {"eksport.txt", "eksport.adi"}};
  const fs::path current = fs::current_path();
  fs::current_path(folder);
  int failed = 0;
  for (const auto& c : cases) {
    Reset(folder, exportBytes);
    TQuietUi ui;
    pelkonv::TLogConverter converter(ui);
    try {
      converter.Convert(c.Export, pelkonv::dfDDMMRR);
    } catch (const std::exception& failure) {
      ui.Text = failure.what();
    }
    const std::string expected = "9 QSO(s) zapisanych w pliku " + c.Adif;
    const bool ok = ui.Text == expected;
    std::printf("%s  summary of %s: %s\n", ok ? "ok     " : "FAILED ",
                c.Export.c_str(), ui.Text.c_str());
    failed += !ok;
  }
  fs::current_path(current);
  return failed;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fault_seam_test FOLDER EXPORT\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const std::string exportBytes = ReadFile(argv[2]);

  Reset(folder, exportBytes);
  const TRun first = Convert(folder);
  const TFolderState clean = StateOf(folder);
  if (!first.Succeeded || !clean.Hidden.empty()) {
    std::printf("FAILED  a clean conversion: %s\n", first.Message.c_str());
    return 1;
  }

  // Where ReplaceFileW cannot be used at all (some shares and file
  // systems), the earlier output steps aside in two moves.
  const std::vector<TFault> noReplace = {
      {kReplaceFile, 1, true, ERROR_ACCESS_DENIED}};
  const TCase cases[] = {
      {"CreateFile_ACCESS_DENIED", kCreateFile, ERROR_ACCESS_DENIED, false},
      {"CreateFile_DISK_FULL", kCreateFile, ERROR_DISK_FULL, false},
      {"ReadFile_READ_FAULT", kReadFile, ERROR_READ_FAULT, false},
      {"WriteFile_DISK_FULL", kWriteFile, ERROR_DISK_FULL, false},
      {"FlushFileBuffers_WRITE_FAULT", kFlushFileBuffers, ERROR_WRITE_FAULT,
       false},
      {"CloseHandle_INVALID_HANDLE", kCloseHandle, ERROR_INVALID_HANDLE,
       false},
      {"GetFileInformation_ACCESS_DENIED", kGetFileInformationByHandle,
       ERROR_ACCESS_DENIED, false},
      // Neither file moved: the earlier one steps aside, then the new one
      // takes its place.
      {"ReplaceFile_UNABLE_TO_MOVE_REPLACEMENT", kReplaceFile,
       ERROR_UNABLE_TO_MOVE_REPLACEMENT, true},
      // The earlier one is at the backup already.
      {"ReplaceFile_UNABLE_TO_MOVE_REPLACEMENT_2", kReplaceFile,
       ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true},
      {"ReplaceFile_ACCESS_DENIED", kReplaceFile, ERROR_ACCESS_DENIED, true},
      // Without earlier outputs, a move puts each new one in place.
      {"new_MoveFile_ACCESS_DENIED", kMoveFile, ERROR_ACCESS_DENIED, false,
       {}, false},
      {"DeleteFile_ACCESS_DENIED", kDeleteFile, ERROR_ACCESS_DENIED, false},
      {"FindFirstFile_ACCESS_DENIED", kFindFirstFile, ERROR_ACCESS_DENIED,
       false},
      {"noreplace_MoveFile_ACCESS_DENIED", kMoveFile, ERROR_ACCESS_DENIED,
       false, noReplace},
      {"noreplace_MoveFile_SHARING_VIOLATION", kMoveFile,
       ERROR_SHARING_VIOLATION, false, noReplace},
      {"noreplace_DeleteFile_ACCESS_DENIED", kDeleteFile, ERROR_ACCESS_DENIED,
       false, noReplace},
  };
  int failed = 0;
  for (const TCase& c : cases) {
    const int problems = Sweep(c, folder, exportBytes, clean);
    std::printf("%s  %s\n", problems == 0 ? "ok     " : "FAILED ", c.Name);
    failed += problems != 0;
  }
  failed += TakenTemporaries(folder, exportBytes, clean);
  failed += SummaryPaths(folder, exportBytes);
  std::printf("%d case(s) failed\n", failed);
  return failed == 0 ? 0 : 1;
}
