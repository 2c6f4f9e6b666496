// Costs of the configuration store's common operations on a real file in a temporary folder
// (the figures include SQLite's fsyncs, so they depend on the disk).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/features/text/LocalText.h"
#include "app/store/ConfigDatabase.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the XXXXXX in the buffer with a unique suffix and creates that folder; the
// destructor removes it with everything inside.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = fs::temp_directory_path() / "vekora-bench-XXXXXX";
        path_ = mkdtemp(pattern.data());
        fs::create_directories(path_ / "db");
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// 104 rows, for key codes 4 to 107, each coloured rgb + key, so no two rows share a colour.
std::vector<KeyColour> FullLayout(int light, int rgb) {
    std::vector<KeyColour> rows;
    for (int key = 4; key < 4 + 104; ++key)
        rows.push_back(KeyColour{0, 1, light, key, rgb + key});
    return rows;
}

void BM_CreateDatabase(benchmark::State& state) {
    for (auto _ : state) {
        // Only the creation of the folder is paused; creating the database, and the folder's
        // removal at the end of the iteration, are both timed.
        state.PauseTiming();
        TempFolder dir;
        state.ResumeTiming();
        ConfigDatabase db;
        benchmark::DoNotOptimize(db.OpenForModel(dir.path(), "vekora61k"));
    }
}
BENCHMARK(BM_CreateDatabase)->Unit(benchmark::kMillisecond);

void BM_SaveKeyColoursFullLayout(benchmark::State& state) {
    TempFolder dir;
    ConfigDatabase db;
    db.OpenForModel(dir.path(), "vekora98k_rgb");
    const int light = db.AddUserLight(L"bench");
    // Increased on every save, so every iteration writes colours different from the last ones.
    int round = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.SaveKeyColours(FullLayout(light, ++round)));
}
BENCHMARK(BM_SaveKeyColoursFullLayout)->Unit(benchmark::kMillisecond);

void BM_SaveKeyAssignment(benchmark::State& state) {
    TempFolder dir;
    ConfigDatabase db;
    db.OpenForModel(dir.path(), "vekora98k_rgb");
    // Increased on every call, so every save writes a new value for key 4.
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db.SaveKeyAssignment(KeyAssignment{0, 1, 4, 1, ++value, 0, 0, L"A"}));
}
BENCHMARK(BM_SaveKeyAssignment)->Unit(benchmark::kMillisecond);

void BM_LoadKeyAssignments(benchmark::State& state) {
    TempFolder dir;
    ConfigDatabase db;
    db.OpenForModel(dir.path(), "vekora98k_rgb");
    // 104 assignments on profile 1 are stored first, so every timed load returns a full layout
    // into the reused list.
    for (int key = 4; key < 4 + 104; ++key)
        db.SaveKeyAssignment(KeyAssignment{0, 1, key, 1, key, 0, 0, L"Key"});
    std::vector<KeyAssignment> list;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.LoadKeyAssignments(1, list));
}
BENCHMARK(BM_LoadKeyAssignments)->Unit(benchmark::kMicrosecond);

void BM_WriteSetting(benchmark::State& state) {
    TempFolder dir;
    // Set before ReadLanguage, so the settings folder and every written setting fall under the
    // temporary folder.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    ReadLanguage();  // creates the settings folder
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSettingInt("Vekora61", ++value));
}
BENCHMARK(BM_WriteSetting)->Unit(benchmark::kMicrosecond);

// Times one text lookup by number and language; no folder or database is set up for it.
void BM_GetLocalText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GetLocalText(505, kLanguageChinese));
}
BENCHMARK(BM_GetLocalText);

}  // namespace
}  // namespace vekora
