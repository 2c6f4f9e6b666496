// Test doubles for the feature logic: a file chooser with scripted answers, a text table in two
// languages and a real configuration database in a temporary folder.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/features/files/FileChooser.h"
#include "app/features/text/TextIds.h"
#include "app/store/ConfigDatabase.h"

namespace vekora::testing {

class ScriptedChooser : public FileChooser {
public:
    std::optional<std::filesystem::path> ChooseFolder(const std::wstring& title) override {
        folderTitles.push_back(title);
        return folder;
    }
    std::optional<std::filesystem::path> ChooseFile(const std::wstring& filterName,
                                                    const std::wstring& pattern) override {
        fileFilters.push_back(filterName + L"|" + pattern);
        return file;
    }

    std::optional<std::filesystem::path> folder;
    std::optional<std::filesystem::path> file;
    std::vector<std::wstring> folderTitles;
    std::vector<std::wstring> fileFilters;
};

// A small text table with an English and a Chinese column; unknown ids give "#<id>".
class TextTable {
public:
    bool chinese = false;

    std::wstring operator()(int id) const {
        static const std::map<int, std::pair<std::wstring, std::wstring>> kTexts = {
            {31, {L"Profile A", L"模式 A"}},      {32, {L"Profile B", L"模式 B"}},
            {33, {L"Profile C", L"模式 C"}},      {34, {L"Profile D", L"模式 D"}},
            {35, {L"Profile E", L"模式 E"}},      {83, {L"Right Button", L"右键"}},
            {84, {L"Middle Button", L"中键"}},    {79, {L"Volume+", L"音量+"}},
            {60, {L"Close Window", L"关闭窗口"}}, {152, {L"Choose a folder", L"选择文件夹"}},
            {201, {L"Continued", L"常亮"}},       {571, {L"User Lights", L"自定义灯光"}},
            {575, {L"Light", L"灯效"}},
        };
        const auto it = kTexts.find(id);
        if (it == kTexts.end()) {
            return L"#" + std::to_wstring(id);
        }
        return chinese ? it->second.second : it->second.first;
    }

    TextLookup Lookup() {
        return [this](int id) { return (*this)(id); };
    }
};

// A unique temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vekora-features-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh model database in a temporary data folder.
class TempDatabase {
public:
    TempDatabase() {
        std::filesystem::create_directories(folder_.path() / "db");
        opened_ = db.OpenForModel(folder_.path(), "vekora61k");
    }
    bool opened() const { return opened_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    ConfigDatabase db;

private:
    TempFolder folder_;
    bool opened_ = false;
};

}  // namespace vekora::testing
