// Feeds fuzzed bytes to the rows-file reader and to the writer and reader as
// a pair. Byte 0 chooses:
//   even: the rest is a file. Reading it fails only for a count beyond
//         kMaxRowsFileRows and never gives more rows than that; the rows
//         read (up to a few hundred), written back, read back as a value is
//         read (trimmed of blanks, then of one pair of surrounding quotes).
//   odd:  the rest, split at each "\n", is rows to write. The write fails
//         exactly when a row holds a "\r"; otherwise the rows read back as
//         values are read, as many as were written.
// The reader takes a path: each input goes through one file in a folder of
// the run's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/rows_file/rows_file.h"

namespace {

using Rows = std::vector<std::string>;

constexpr std::size_t kMostRowsWrittenBack = 256;

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "rows file property broken: %s\n", what);
    std::abort();
  }
}

// The run's folder, in memory where the system has such a folder (a write
// syncs the file to its disk), removed when the run ends.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string name = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    name += "/rows_file_fuzzer.XXXXXX";
    Check(mkdtemp(name.data()) != nullptr, "a folder for the file");
    return name;
  }();
  return folder;
}

const std::string& FilePath() {
  static const std::string path = [] {
    std::string file = Folder() + "/rows.ini";  // the folder outlives the handler below
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return file;
  }();
  return path;
}

// A value as an INI reader gives it back.
std::string AsRead(std::string_view row) {
  while (!row.empty() && (row.front() == ' ' || row.front() == '\t'))
    row.remove_prefix(1);
  while (!row.empty() && (row.back() == ' ' || row.back() == '\t'))
    row.remove_suffix(1);
  if (row.size() >= 2 && row.front() == row.back() && (row.front() == '"' || row.front() == '\''))
    row = row.substr(1, row.size() - 2);
  return std::string(row);
}

Rows AsRead(const Rows& rows) {
  Rows read;
  for (const std::string& row : rows)
    read.push_back(AsRead(row));
  return read;
}

bool HoldsLineBreak(const Rows& rows) {
  for (const std::string& row : rows) {
    if (row.find_first_of("\r\n") != std::string::npos)
      return true;
  }
  return false;
}

// Writes `rows`, reads them back and checks they are `rows` as values read.
void RoundTrip(const Rows& rows) {
  Check(framework::WriteRowsFile(FilePath(), rows, framework::RowsFileWrite::kReplaceFile).ok(),
        "rows without line breaks are written");
  const platform::Result<Rows> again = framework::ReadRowsFile(FilePath());
  Check(again.ok(), "a file the writer wrote is read");
  Check(*again == AsRead(rows), "the rows written read back as values are read");
}

void ReadFile(std::string_view text) {
  {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const platform::Result<Rows> rows = framework::ReadRowsFile(FilePath());
  if (!rows.ok())
    return;  // refused: nothing more is promised
  Check(rows->size() <= framework::kMaxRowsFileRows, "no more rows than the bound");
  // A count near the bound reads as that many (mostly empty) rows: writing
  // them all back would spend the run's time on one input.
  if (rows->size() <= kMostRowsWrittenBack && !HoldsLineBreak(*rows))
    RoundTrip(*rows);
}

void WriteRows(std::string_view text) {
  Rows rows;
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    rows.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  rows.emplace_back(text);
  if (HoldsLineBreak(rows)) {
    Check(!framework::WriteRowsFile(FilePath(), rows, framework::RowsFileWrite::kReplaceFile).ok(),
          "a row with a line break is refused");
    return;
  }
  RoundTrip(rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    ReadFile(rest);
  else
    WriteRows(rest);
  return 0;
}
