// The binding to the utility library: loaded on first use, exports looked up by name.
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <vector>

#include "kvversion.h"
#include "platform/basic/basic.h"

namespace kvutil32 {
namespace {

constexpr int errDllLoad = 48;         // the library cannot be loaded
constexpr int errDllEntryPoint = 453;  // the library lacks the export

std::string gLibraryPath;  // "" = beside the executable
KV_PROGRAM_STATE(gLibraryPath);
void* gHandle = nullptr;
KV_PROGRAM_STATE(gHandle);
std::string gLoadProblem;
KV_PROGRAM_STATE(gLoadProblem);
std::map<std::string, void*> gBound;
KV_PROGRAM_STATE(gBound);

std::string Program_Folder() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  std::string exe(buf.data(), static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
}

bool Load() {
  if (gHandle) return true;
  std::string path = Library_Path();
  gHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!gHandle) {
    const char* why = dlerror();
    gLoadProblem = why ? why : path;
    return false;
  }
  gLoadProblem.clear();
  return true;
}

void* Find(const char* name) {
  auto it = gBound.find(name);
  if (it != gBound.end()) return it->second;
  if (!Load()) basic::Raise(errDllLoad);
  void* f = dlsym(gHandle, name);
  if (!f) basic::Raise(errDllEntryPoint);
  gBound[name] = f;
  return f;
}

template <class F>
F* Bind(const char* name) {
  return reinterpret_cast<F*>(Find(name));
}

// Copies a returned text and frees it in the library.
std::string Take_Text(KVU_Text text) {
  if (!text) return "";
  std::int32_t n = Bind<KVU_TextLength_fn>("KVU_TextLength")(text);
  std::string out(text, static_cast<size_t>(n < 0 ? 0 : n));
  Bind<KVU_FreeText_fn>("KVU_FreeText")(text);
  return out;
}


void Copy_In(std::vector<char>& buffer, const std::string& text) {
  size_t n = std::min(text.size(), buffer.size() - 1);
  std::memcpy(buffer.data(), text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

void Set_Library_Path(const std::string& path) {
  Unload();
  gLibraryPath = path;
}

std::string Library_Path() {
  return gLibraryPath.empty() ? Program_Folder() + "/libkvutil32.so" : gLibraryPath;
}

bool Is_Loaded() { return gHandle != nullptr; }

void Unload() {
  gBound.clear();
  if (gHandle) dlclose(gHandle);
  gHandle = nullptr;
}

std::int32_t Required_Library_Version() { return KVU_Version_Number(KV_PROGRAM_VERSION); }

Library_Status Check_Library_Version(std::int32_t& found, std::string& problem) {
  found = 0;
  if (!Load()) {
    problem = gLoadProblem;
    return Library_Status::Missing;
  }
  void* f = dlsym(gHandle, "KVU_Version");
  if (!f) {
    problem = "the library has no version";
    return Library_Status::Older;
  }
  found = reinterpret_cast<KVU_Version_fn*>(f)();
  problem.clear();
  return found < Required_Library_Version() ? Library_Status::Older : Library_Status::Ok;
}

std::int16_t LOADSPREAD(grid::Spread* grid, std::int16_t worksheet, const double* values, std::int16_t rowCount,
                        std::int16_t wsStride, std::int16_t rowStride, std::int16_t colCount, std::int16_t digits,
                        std::int16_t decimals, const std::int16_t* rowFlags, const std::int16_t* colMap,
                        std::int16_t noPad) {
  return Bind<LOADSPREAD_fn>("LOADSPREAD")(grid, worksheet, values, rowCount, wsStride, rowStride, colCount,
                                           digits, decimals, rowFlags, colMap, noPad);
}

std::int16_t LOADBATCHSPREAD(grid::Spread* grid, const double* mainValues, const double* itemValues,
                             const std::int16_t* batchIndex, std::int16_t lineCount, std::int16_t wsStride,
                             std::int16_t rowStride, std::int16_t itemRowStride, std::int16_t colCount,
                             std::int16_t digits, std::int16_t decimals, const std::int16_t* rowFlags,
                             const std::int16_t* colMap) {
  return Bind<LOADBATCHSPREAD_fn>("LOADBATCHSPREAD")(grid, mainValues, itemValues, batchIndex, lineCount,
                                                     wsStride, rowStride, itemRowStride, colCount, digits,
                                                     decimals, rowFlags, colMap);
}

std::int32_t CHKSPEC(const std::string& specId) { return Bind<CHKSPEC_fn>("CHKSPEC")(specId.c_str()); }

std::int16_t GETNEWNR(std::int16_t revision, std::int16_t worksheet, std::int16_t row, std::int16_t& newWorksheet,
                      std::int16_t& newRow) {
  return Bind<GETNEWNR_fn>("GETNEWNR")(revision, worksheet, row, &newWorksheet, &newRow);
}

std::int32_t PlayOrvMetaFile(void* dc, void* metafile) {
  return Bind<PlayOrvMetaFile_fn>("PlayOrvMetaFile")(dc, metafile);
}

std::int32_t EnumMetaFileLetter(void* dc, void* handleTable, const void* record, std::int32_t objectCount,
                                void* data) {
  return Bind<EnumMetaFileLetter_fn>("EnumMetaFileLetter")(dc, handleTable, record, objectCount, data);
}

std::string GraphWmftoPdf(void* dc, void* metafile, std::int16_t viewportWidth, std::int16_t viewportHeight,
                          std::int16_t originX, std::int16_t originY) {
  return Take_Text(Bind<GraphWmftoPdf_fn>("GraphWmftoPdf")(dc, metafile, viewportWidth, viewportHeight, originX,
                                                           originY));
}

std::int32_t FileNameDlg(std::int16_t save, void* owner, const std::string& filter, std::int32_t& filterIndex,
                         std::string& fileName, const std::string& initialDir, const std::string& title,
                         std::int32_t& flags, const std::string& defaultExt, std::int16_t clientLabelOff,
                         std::int16_t& cancelled, const std::string& helpFile, std::int32_t helpContext,
                         std::int16_t& reverse, std::int16_t& sortColumn, std::int16_t& peekShown,
                         std::int16_t& viewMode, std::array<std::int32_t, 4>& rect, std::int16_t passwordOn,
                         std::string& password) {
  auto* f = Bind<FileNameDlg_fn>("FileNameDlg");
  std::vector<char> filter_buf(filter.begin(), filter.end());
  filter_buf.push_back('\0');
  std::vector<char> name_buf(KVU_PATH_BUFFER), password_buf(KVU_PASSWORD_BUFFER);
  Copy_In(name_buf, fileName);
  Copy_In(password_buf, password);
  std::int32_t result =
      f(save, owner, nullptr, filter_buf.data(), &filterIndex, name_buf.data(), initialDir.c_str(), title.c_str(),
        &flags, defaultExt.c_str(), clientLabelOff, &cancelled, helpFile.c_str(), helpContext, &reverse,
        &sortColumn, &peekShown, &viewMode, rect.data(), passwordOn, password_buf.data());
  fileName = name_buf.data();
  password = password_buf.data();
  return result;
}

std::int16_t EmailAttachment(void* owner, const std::string& path, std::int16_t nameOnly) {
  return Bind<EmailAttachment_fn>("EmailAttachment")(owner, path.c_str(), nameOnly);
}

std::string GETLONGNAME(const std::string& path) {
  return Take_Text(Bind<GETLONGNAME_fn>("GETLONGNAME")(path.c_str()));
}

std::string GetPrinterName(const void* devNames) {
  return Take_Text(Bind<GetPrinterName_fn>("GetPrinterName")(devNames));
}

std::string Paragraph_Marks(const std::string& richText, std::int16_t show) {
  return Take_Text(Bind<Paragraph_Marks_fn>("Paragraph_Marks")(richText.c_str(), show));
}

std::int32_t AnalyzeJPEG(const std::string& path, std::int32_t& width, std::int32_t& height) {
  return Bind<AnalyzeJPEG_fn>("AnalyzeJPEG")(path.c_str(), &width, &height);
}

double fnsalestax(std::int16_t year, std::int16_t state, double income, std::int16_t familySize) {
  return Bind<fnsalestax_fn>("fnsalestax")(year, state, income, familySize);
}

double fnsalestax2(std::int16_t year, std::int16_t locality, double income, std::int16_t familySize) {
  return Bind<fnsalestax2_fn>("fnsalestax2")(year, locality, income, familySize);
}

double fnsalestaxrate(std::int16_t year, std::int16_t state) {
  return Bind<fnsalestaxrate_fn>("fnsalestaxrate")(year, state);
}

bool Sales_Table_Carried(std::int16_t table, std::int16_t year, std::int16_t place, double income,
                         std::int16_t familySize) {
  return Bind<KVU_SalesTaxCarried_fn>("KVU_SalesTaxCarried")(table, year, place, income, familySize) != 0;
}

std::int32_t GET_HIWORD(std::int32_t value) { return Bind<GET_HIWORD_fn>("GET_HIWORD")(value); }
std::int16_t GET_LOWORD(std::int32_t value) { return Bind<GET_LOWORD_fn>("GET_LOWORD")(value); }

std::string Preview_Text(const std::string& path, std::int16_t clientLabelOff) {
  return Take_Text(Bind<KVU_PreviewText_fn>("KVU_PreviewText")(path.c_str(), clientLabelOff));
}

void Set_Hooks(const KVU_Hooks* hooks) { Bind<KVU_SetHooks_fn>("KVU_SetHooks")(hooks); }

}  // namespace kvutil32
