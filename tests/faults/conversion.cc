#include "tests/faults/conversion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

const TOutputs kEarlierOutputs{"earlier ADIF\r\n", "earlier list\r\n"};

namespace {

const char kAdifName[] = "eksport.adi";
const char kListName[] = "qsl_manager.txt";

std::string ReadOutput(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return "(a folder)";
  if (!fs::exists(fs::symlink_status(path, error))) return "(none)";
  return ReadFile(path);
}

}  // namespace

std::string SmallExport() {
  static const std::string bytes = ReadFile(PELKONV_SMALL_EXPORT);
  return bytes;
}

std::string GeneratedExport(int records) {
  const TTempFolder folder;
  const TChildResult result =
      RunChild(PELKONV_GENERATE_EXPORT,
               {std::to_string(records), (folder / "export.txt").string()},
               {folder.Path(), {}, {}, {}});
  if (!result.Exited(0)) ADD_FAILURE() << "generate_export: " << result.How();
  return ReadFile(folder / "export.txt");
}

const TConversion& CleanConversion(const std::string& exportBytes,
                                   const std::string& exportName) {
  static std::map<std::pair<std::string, std::string>, TConversion> conversions;
  const auto key = std::make_pair(exportBytes, exportName);
  const auto found = conversions.find(key);
  if (found != conversions.end()) return found->second;
  const TConversionFolder folder(exportBytes, exportName);
  fs::remove(folder.Path() / kAdifName);
  fs::remove(folder.Path() / kListName);
  const TChildResult result = Convert(folder);
  if (!result.Exited(0)) {
    ADD_FAILURE() << "a clean conversion failed: " << result.How() << ": "
                  << result.Err.substr(0, 1000);
  }
  return conversions[key] = {folder.Outputs(), result.Out, result.Err};
}

TConversionFolder::TConversionFolder(std::string exportBytes,
                                     std::string exportName)
    : exportBytes_(std::move(exportBytes)), exportName_(std::move(exportName)) {
  WriteFile(folder_ / exportName_, exportBytes_);
  Reset();
}

void TConversionFolder::Reset() const {
  for (const std::string& name : Names()) {
    if (name != exportName_) fs::remove_all(folder_ / name);
  }
  WriteFile(folder_ / kAdifName, kEarlierOutputs.Adif);
  WriteFile(folder_ / kListName, kEarlierOutputs.List);
}

TOutputs TConversionFolder::Outputs() const {
  return {ReadOutput(folder_ / kAdifName), ReadOutput(folder_ / kListName)};
}

std::vector<std::string> TConversionFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TConversionFolder::Leftovers() const {
  std::vector<std::string> leftovers;
  for (const std::string& name : Names()) {
    if (name.starts_with(".pelkonv-")) leftovers.push_back(name);
  }
  return leftovers;
}

TFaultLog::TFaultLog() {
  std::string pattern = "/tmp/pelkonv-faults-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a folder for the fault log";
  }
  folder_ = pattern;
  path_ = folder_ / "fault.log";
}

TFaultLog::~TFaultLog() {
  std::error_code error;
  fs::remove_all(folder_, error);
}

void TFaultLog::Clear() const { fs::remove(path_); }

std::vector<std::string> TFaultLog::Fired(const std::string& spec) const {
  std::vector<std::string> lines;
  if (!fs::exists(path_)) return lines;
  const std::string text = ReadFile(path_);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.starts_with(spec + (spec.empty() ? "" : " "))) {
      lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

TChildOptions ConversionOptions(const TConversionFolder& folder,
                                const std::string& plan, const TFaultLog* log,
                                const fs::path& trace) {
  TChildOptions options{folder.Path(), {}, {}, {}};
  std::vector<std::string>& environment = options.Environment;
  if (!plan.empty()) environment.push_back("PELKONV_FAULT=" + plan);
  if (log != nullptr) {
    environment.push_back("PELKONV_FAULT_LOG=" + log->Path().string());
  }
  if (!trace.empty()) {
    environment.push_back("PELKONV_FAULT_TRACE=" + trace.string());
  }
  if (!environment.empty()) {
    environment.push_back(std::string("LD_PRELOAD=") + PELKONV_INTERPOSER);
  }
  return options;
}

std::vector<std::string> ConversionArgs(const TConversionFolder& folder) {
  return {folder.ExportName()};
}

const std::string& Cli() {
  static const std::string cli = PELKONV_CLI;
  return cli;
}

TChildResult Convert(const TConversionFolder& folder, const std::string& plan,
                     const TFaultLog* log) {
  if (log != nullptr) log->Clear();
  return RunChild(Cli(), ConversionArgs(folder),
                  ConversionOptions(folder, plan, log));
}

std::string Reproducer(const std::string& plan) {
  return std::string("cd \"$(mktemp -d)\" && cp ") + PELKONV_SMALL_EXPORT +
         " eksport.txt && printf 'earlier ADIF\\r\\n' >eksport.adi && "
         "printf 'earlier list\\r\\n' >qsl_manager.txt && " +
         ReproducerThen(plan);
}

std::string ReproducerThen(const std::string& plan) {
  return (plan.empty() ? std::string()
                       : "PELKONV_FAULT='" + plan +
                             "' LD_PRELOAD=" + PELKONV_INTERPOSER + " ") +
         PELKONV_CLI + " eksport.txt; echo \"exit $?\"; ls -A";
}

std::string Plan(const std::vector<std::string>& plans) {
  std::string joined;
  for (const std::string& plan : plans) {
    if (plan.empty()) continue;
    if (!joined.empty()) joined += ',';
    joined += plan;
  }
  return joined;
}
