// The user guides: PDF files set from one text source (guides/user-guide.txt) with Cairo's
// PDF surface and Pango, with the keyboards, effect pictograms and window pages drawn by the
// same painters as the skin.
#pragma once

#include <string>
#include <vector>

#include "SkinManifest.h"
#include "app/device/DeviceModel.h"

namespace skingen {

struct GuideBlock {
    enum Kind { Chapter, Section, Paragraph, Item, Keyboard, Effects, Window } kind;
    std::string text;       // UTF-8, with {name}, {t:N} and *bold* still in it
    std::vector<int> only;  // models the block is for (empty: all)
    bool except = false;    // for every model but those in `only`
};

struct GuidePart {
    int languageId = 1033;
    std::vector<GuideBlock> blocks;
};

struct GuideFile {
    std::string path;  // below the program folder: "doc/Vekora 61k User guide.pdf"
    std::vector<vekora::DeviceModel> models;
    std::string name;
};

struct GuideSource {
    std::vector<GuideFile> guides;
    std::vector<GuidePart> parts;
};

// Parses the source; errors name their line.
GuideSource ParseGuideSource(const std::string& text, std::vector<std::string>& errors);

// Writes every guide of the source below `outDir` (the program folder), with pictures from
// the manifest and the window pages from the drawn skin in `skinDir`.
bool WriteUserGuides(const Manifest& manifest, const std::string& sourcePath,
                     const std::string& skinDir, const std::string& outDir);

}  // namespace skingen
