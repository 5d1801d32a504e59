// The floor of a conversion's work: reads an export line by line and writes
// as many bytes as the conversion's outputs hold, each output's share spread
// evenly over the lines (each line copied and padded or cut to its share),
// then fsyncs every output, as the conversion does before it replaces
// anything:
//   copy_floor EXPORT LINES OUTPUT BYTES [OUTPUT BYTES ...]
// LINES is the export's line count, which sets each line's share.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = std::size_t{256} * 1024;

struct TOutput {
  int Descriptor = -1;
  long long Left = 0;      // bytes still to write
  long long PerLine = 0;   // each line's share
  std::vector<char> Buffer = std::vector<char>(kBufferSize);
  std::size_t Used = 0;
};

void Flush(TOutput& output) {
  std::size_t done = 0;
  while (done < output.Used) {
    const ssize_t n = write(output.Descriptor, output.Buffer.data() + done,
                            output.Used - done);
    if (n <= 0) {
      std::perror("write");
      std::exit(1);
    }
    done += static_cast<std::size_t>(n);
  }
  output.Used = 0;
}

// Writes size bytes: the line's, then spaces.
void Put(TOutput& output, const char* line, std::size_t lineSize,
         std::size_t size) {
  if (output.Used + size > kBufferSize) Flush(output);
  char* const out = output.Buffer.data() + output.Used;
  const std::size_t copied = lineSize < size ? lineSize : size;
  std::memcpy(out, line, copied);
  std::memset(out + copied, ' ', size - copied);
  output.Used += size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: copy_floor EXPORT LINES OUTPUT BYTES [OUTPUT BYTES ...]\n");
    return 2;
  }
  FILE* const in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const long long lines = std::atoll(argv[2]);
  std::vector<TOutput> outputs((argc - 3) / 2);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const char* const name = argv[3 + 2 * i];
    outputs[i].Descriptor = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outputs[i].Descriptor < 0) {
      std::perror(name);
      return 1;
    }
    outputs[i].Left = std::atoll(argv[4 + 2 * i]);
    outputs[i].PerLine = lines > 0 ? outputs[i].Left / lines : 0;
  }
  std::setvbuf(in, nullptr, _IOFBF, kBufferSize);
  char line[4096];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    const std::size_t size = std::strlen(line);
    for (TOutput& output : outputs) {
      const long long share =
          output.PerLine < output.Left ? output.PerLine : output.Left;
      if (share > static_cast<long long>(kBufferSize)) return 2;
      Put(output, line, size, static_cast<std::size_t>(share));
      output.Left -= share;
    }
  }
  std::fclose(in);
  for (TOutput& output : outputs) {
    while (output.Left > 0) {
      const long long share = output.Left < 4096 ? output.Left : 4096;
      Put(output, "", 0, static_cast<std::size_t>(share));
      output.Left -= share;
    }
    Flush(output);
    if (fsync(output.Descriptor) != 0 || close(output.Descriptor) != 0) {
      std::perror("fsync");
      return 1;
    }
  }
  return 0;
}
