// File input and output wrappers: numbered text files under the last-error convention and the
// handle readers of the message, caption and batch index files.
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/print/KVDEVIO.h"

using basic::Int16;
using basic::Int32;

Int16 gLastDevError = 0;
KV_PROGRAM_STATE(gLastDevError);

namespace {

enum class Mode { Closed, Input, Output, Append };

struct Numbered_File {
  std::FILE* fp = nullptr;
  Mode mode = Mode::Closed;
  long column = 1;  // the print position of an output file, from 1
};

Numbered_File& slot(Int16 n) {
  static Numbered_File files[kMaxFileNumber + 1];
  return files[n];
}

bool valid_number(Int16 n) { return n >= 1 && n <= kMaxFileNumber; }

// Records a failure when no earlier one is recorded.
void fail(int number) {
  if (gLastDevError == 0) gLastDevError = static_cast<Int16>(number);
}

std::string parent_folder(const std::string& path) {
  size_t p = path.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

bool folder_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The error number for a failed open of path.
int open_error(int os_error, const std::string& path, bool creating) {
  if (os_error == ENOENT) {
    if (creating || !folder_exists(parent_folder(path))) return basic::errPathNotFound;
    return basic::errFileNotFound;
  }
  return File_Error_Number(os_error);
}

bool bad_name(const std::string& path) { return path.empty() || path.find('\0') != std::string::npos; }

void open_numbered(Int16 n, const std::string& path, Mode mode) {
  File_Close(n);
  if (gLastDevError) return;
  if (!valid_number(n)) return fail(basic::errBadFileNumber);
  if (bad_name(path)) return fail(basic::errBadFileNumber);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(basic::errPathFileAccess);
  const char* how = mode == Mode::Input ? "rb" : (mode == Mode::Output ? "wb" : "ab");
  errno = 0;
  std::FILE* fp = std::fopen(path.c_str(), how);
  if (!fp) return fail(open_error(errno, path, mode != Mode::Input));
  slot(n).fp = fp;
  slot(n).mode = mode;
  slot(n).column = 1;
}

// The open input file of n, or records the error and gives nullptr.
std::FILE* input_of(Int16 n) {
  if (!valid_number(n) || slot(n).mode == Mode::Closed) {
    fail(basic::errBadFileNumber);
    return nullptr;
  }
  if (slot(n).mode != Mode::Input) {
    fail(basic::errBadFileMode);
    return nullptr;
  }
  return slot(n).fp;
}

}  // namespace

int File_Error_Number(int os_error) {
  switch (os_error) {
    case ENOENT: return basic::errFileNotFound;
    case ENOTDIR: return basic::errPathNotFound;
    case EACCES:
    case EPERM: return basic::errPermissionDenied;
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY: return basic::errPathFileAccess;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return basic::errBadFileNumber;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return basic::errDiskFull;
    case EMFILE:
    case ENFILE: return basic::errTooManyFiles;
    case ENOMEM: return basic::errOutOfMemory;
    case ENXIO:
    case ENODEV: return basic::errDeviceUnavailable;
    default: return basic::errDeviceIO;
  }
}

void File_Close(Int16 n) {
  gLastDevError = 0;
  if (!valid_number(n)) return;
  Numbered_File& f = slot(n);
  if (f.mode == Mode::Closed) return;
  errno = 0;
  int rc = std::fclose(f.fp);
  f.fp = nullptr;
  f.mode = Mode::Closed;
  if (rc != 0) fail(File_Error_Number(errno ? errno : EIO));
}

void File_Open_Input(Int16 n, const std::string& path) { open_numbered(n, path, Mode::Input); }

void File_Open_Output(Int16 n, const std::string& path) {
  // While output goes to the printer (not a PDF file) or the preview there is no file to open.
  if ((gOutToPrinter && !gPdfMode) || gOutToPreview) return;
  open_numbered(n, path, Mode::Output);
}

void File_Open_Append(Int16 n, const std::string& path) { open_numbered(n, path, Mode::Append); }

void File_Line_Input(Int16 n, std::string& line) {
  if (gLastDevError) return;
  std::FILE* fp = input_of(n);
  if (!fp) return;
  int c = std::fgetc(fp);
  if (c == EOF) {
    fail(std::ferror(fp) ? basic::errDeviceIO : basic::errInputPastEnd);
    return;
  }
  std::string text;
  while (c != EOF && c != '\r' && c != '\n') {
    text.push_back(static_cast<char>(c));
    c = std::fgetc(fp);
  }
  if (c == '\r') {
    int d = std::fgetc(fp);
    if (d != '\n' && d != EOF) std::ungetc(d, fp);
  }
  if (std::ferror(fp)) {
    fail(basic::errDeviceIO);
    return;
  }
  line = std::move(text);
}

void File_Input_Chars(Int16 n, std::string& text, Int32 count) {
  if (gLastDevError) return;
  std::FILE* fp = input_of(n);
  if (!fp) return;
  if (count < 0) return fail(basic::errIllegalCall);
  std::string buf(static_cast<size_t>(count), '\0');
  size_t got = count ? std::fread(buf.data(), 1, buf.size(), fp) : 0;
  if (got < buf.size()) {
    fail(std::ferror(fp) ? basic::errDeviceIO : basic::errInputPastEnd);
    return;
  }
  text = std::move(buf);
}

void File_Input_Char(Int16 n, std::string& text) { File_Input_Chars(n, text, 1); }

void File_Kill(Int16 n, const std::string& path) {
  File_Close(n);
  if (gLastDevError) return;
  if (bad_name(path)) return fail(basic::errBadFileNumber);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(basic::errPathFileAccess);
  errno = 0;
  if (::unlink(path.c_str()) != 0) fail(open_error(errno, path, false));
}

Int16 Free_File() {
  for (Int16 n = 1; n <= kMaxFileNumber; ++n)
    if (slot(n).mode == Mode::Closed) return n;
  basic::Raise(basic::errTooManyFiles);
}

bool File_Is_Open(Int16 n) { return valid_number(n) && slot(n).mode != Mode::Closed; }

bool File_At_End(Int16 n) {
  if (!valid_number(n) || slot(n).mode != Mode::Input) return true;
  std::FILE* fp = slot(n).fp;
  int c = std::fgetc(fp);
  if (c == EOF) return true;
  std::ungetc(c, fp);
  return false;
}

int File_Write_Line(Int16 n, std::string_view text) {
  if (!valid_number(n) || slot(n).mode == Mode::Closed) return basic::errBadFileNumber;
  if (slot(n).mode == Mode::Input) return basic::errBadFileMode;
  std::FILE* fp = slot(n).fp;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), fp) != text.size() || std::fwrite("\r\n", 1, 2, fp) != 2 ||
      std::fflush(fp) != 0)
    return File_Error_Number(errno ? errno : EIO);
  slot(n).column = 1;
  return 0;
}

int File_Write_Text(Int16 n, std::string_view text) {
  if (!valid_number(n) || slot(n).mode == Mode::Closed) return basic::errBadFileNumber;
  if (slot(n).mode == Mode::Input) return basic::errBadFileMode;
  std::FILE* fp = slot(n).fp;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), fp) != text.size() || std::fflush(fp) != 0)
    return File_Error_Number(errno ? errno : EIO);
  // The print position follows the text: a line end in it starts a new line.
  const std::size_t end = text.find_last_of("\r\n");
  if (end == std::string_view::npos) {
    slot(n).column += static_cast<long>(text.size());
  } else {
    slot(n).column = 1 + static_cast<long>(text.size() - end - 1);
  }
  return 0;
}

long File_Column(Int16 n) {
  if (!valid_number(n) || slot(n).mode == Mode::Closed) return 1;
  return slot(n).column;
}

void Reset_File_IO() {
  for (Int16 n = 1; n <= kMaxFileNumber; ++n) File_Close(n);
  gLastDevError = 0;
}

// ---- handle-read family --------------------------------------------------------------------------

namespace {
// A file opened for reading is read into memory once when it is small enough (the data files of the
// program are: every record read is then a copy, not two system calls); a larger one is read where
// it lies. The image's position stands for the descriptor's.
constexpr off_t kImageLimit = 16 * 1024 * 1024;

struct File_Image {
  std::string bytes;
  long long position = 0;
};

std::map<File_Handle, File_Image>& images() {
  static std::map<File_Handle, File_Image> open_images;
  return open_images;
}

// Reads up to size bytes at the current position; a short read leaves the rest alone.
size_t read_some(File_Handle h, char* out, size_t size) {
  if (auto it = images().find(h); it != images().end()) {
    File_Image& image = it->second;
    const auto length = static_cast<long long>(image.bytes.size());
    if (image.position >= length) return 0;
    const size_t n = std::min(size, static_cast<size_t>(length - image.position));
    std::memcpy(out, image.bytes.data() + image.position, n);
    image.position += static_cast<long long>(n);
    return n;
  }
  size_t done = 0;
  while (done < size) {
    ssize_t r = ::read(h, out + done, size - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) basic::Raise(File_Error_Number(errno));
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return done;
}

void seek_to(File_Handle h, long long offset) {
  if (offset < 0) basic::Raise(basic::errBadRecordNumber);
  if (auto it = images().find(h); it != images().end()) {
    it->second.position = offset;
    return;
  }
  if (::lseek(h, static_cast<off_t>(offset), SEEK_SET) < 0) basic::Raise(File_Error_Number(errno));
}

// The whole file, or false when it could not be read (it is then read where it lies).
bool read_image(int fd, off_t size, std::string& bytes) {
  bytes.resize(static_cast<size_t>(size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  return true;
}

template <class F>
void guarded(F&& body) {
  try {
    body();
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}
}  // namespace

File_Handle File_Open_Read_Handle(const std::string& path) {
  if (bad_name(path)) return -1;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (S_ISREG(st.st_mode) && st.st_size <= kImageLimit) {
    File_Image image;
    if (read_image(fd, st.st_size, image.bytes)) images()[fd] = std::move(image);
  }
  return fd;
}

void File_Close_Handle(File_Handle h) {
  if (h < 0) return;
  images().erase(h);
  ::close(h);
}

void File_Seek(File_Handle h, Int32 offset) {
  if (h == -1) return;
  guarded([&] { seek_to(h, offset); });
}

void Read_Int16_Entry(File_Handle h, Int16 entry, Int16& value) {
  if (h == -1) return;
  guarded([&] {
    if (entry > 0) seek_to(h, static_cast<long long>(entry) * 6 - 2);
    unsigned char b[2];
    if (read_some(h, reinterpret_cast<char*>(b), 2) == 2) value = static_cast<Int16>(b[0] | (b[1] << 8));
  });
}

void Read_Int32_Entry(File_Handle h, Int16 entry, Int32& value) {
  if (h == -1) return;
  guarded([&] {
    if (entry > 0) seek_to(h, static_cast<long long>(entry) * 6 - 6);
    unsigned char b[4];
    if (read_some(h, reinterpret_cast<char*>(b), 4) == 4)
      value = static_cast<Int32>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                 (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
  });
}

void Read_Bytes_At(File_Handle h, Int32 position, std::string& buffer) {
  if (h == -1) return;
  guarded([&] {
    seek_to(h, static_cast<long long>(position) - 1);
    read_some(h, buffer.data(), buffer.size());  // a short read leaves the rest of the buffer
  });
}

void Read_Record(File_Handle h, Int16 record_number, std::string& buffer) {
  if (h == -1) return;
  guarded([&] {
    seek_to(h, static_cast<long long>(buffer.size()) * (record_number - 1));
    char got[32];
    size_t n = read_some(h, got, 32);
    if (buffer.size() < n) buffer.resize(n);
    buffer.replace(0, n, got, n);
  });
}
