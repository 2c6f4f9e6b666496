// Time to import the largest files the importers accept: a profile file of 33,000 key
// assignments and a light file of 74,000 key colours (both just under the 4 MiB limit), each
// into a fresh database on a real file in a temporary folder. Each import is one transaction
// with its statements prepared once, so the figures are dominated by parsing and one commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/features/files/LightFile.h"
#include "app/features/files/ProfileFile.h"
#include "app/features/files/ProfileTransfer.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = fs::temp_directory_path() / "vekora-bench-XXXXXX";
        path_ = mkdtemp(pattern.data());
        fs::create_directories(path_ / "db");
        setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
        fs::create_directories(path_ / "config" / "Vekora Control Hub");
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Key codes of a 98-key keyboard's main block, to cycle through.
std::vector<int> Keys() {
    std::vector<int> keys;
    for (int code = 4; code <= 101; ++code)
        keys.push_back(code);
    return keys;
}

std::string ProfileFileText(int items) {
    const std::vector<int> keys = Keys();
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile>\r\n"
        "<profileinfo name=\"Profile A\" profile=\"1\">\r\n<keyitems>\r\n";
    for (int i = 0; i < items; ++i) {
        text += "<item profile=\"" + std::to_string(1 + i % 4) + "\" key_value=\"" +
                std::to_string(keys[static_cast<size_t>(i) % keys.size()]) +
                "\" macro_type=\"604\" macro_value=\"" + std::to_string(4 + i % 90) +
                "\" macro_2value=\"0\" macro_3value=\"0\" macro_desc=\"K" + std::to_string(i) +
                "\"/>\r\n";
    }
    return text + "</keyitems>\r\n</profileinfo>\r\n</profile>\r\n";
}

std::string LightFileText(int colours) {
    const std::vector<int> keys = Keys();
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile>\r\n"
        "<profileinfo name=\"Big\"/>\r\n<leditems>\r\n";
    for (int i = 0; i < colours; ++i) {
        text += "<item profile=\"1\" key_value=\"" +
                std::to_string(keys[static_cast<size_t>(i) % keys.size()]) + "\" key_rgb=\"" +
                std::to_string(0x10000 + i) + "\"/>\r\n";
    }
    return text + "</leditems>\r\n</profile>\r\n";
}

void BM_ImportProfile33000Items(benchmark::State& state) {
    TempFolder dir;
    const fs::path file = dir.path() / "profile.xml";
    std::ofstream(file, std::ios::binary) << ProfileFileText(33000);
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir.path() / "db");
        fs::create_directories(dir.path() / "db");
        ConfigDatabase db;
        db.OpenForModel(dir.path(), "vekora98k_rgb");
        class NoChooser : public FileChooser {
            std::optional<fs::path> ChooseFolder(const std::wstring&) override { return {}; }
            std::optional<fs::path> ChooseFile(const std::wstring&, const std::wstring&) override {
                return {};
            }
        } chooser;
        ProfileTransfer transfer(DeviceModel::K98Rgb, 1, db, chooser,
                                 [](int) { return std::wstring(); });
        state.ResumeTiming();
        const ProfileImportResult result = transfer.ImportFile(file);
        if (result.itemsStored != 33000)
            state.SkipWithError(("import failed: " + result.reason).c_str());
    }
}
BENCHMARK(BM_ImportProfile33000Items)->Unit(benchmark::kMillisecond)->Iterations(5);

// The light import without the lighting page around it: parse, then store the light with
// its colours as one change, as LightTransfer::ImportFile does.
void BM_ImportLight74000Colours(benchmark::State& state) {
    TempFolder dir;
    const std::string bytes = LightFileText(74000);
    state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir.path() / "db");
        fs::create_directories(dir.path() / "db");
        ConfigDatabase db;
        db.OpenForModel(dir.path(), "vekora98k_rgb");
        state.ResumeTiming();
        const auto contents = ParseLightFile(bytes);
        std::vector<KeyColour> rows;
        for (const LightFileColour& c : contents->colours)
            rows.push_back(KeyColour{0, 1, 0, c.keyCode, c.rgb});
        const StoreValue<int> id = db.AddUserLightWithColours(contents->name, rows);
        if (!id.ok() || contents->colours.size() != 74000)
            state.SkipWithError(("import failed: " + id.reason()).c_str());
    }
}
BENCHMARK(BM_ImportLight74000Colours)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vekora
