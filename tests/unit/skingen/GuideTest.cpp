// The user-guide source: its reader, and the guides it declares against the catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Guides.h"
#include "app/device/ModelCatalogue.h"

namespace skingen {
namespace {

// An @guide line names a PDF, its model codes and a display name; each @lang starts a part, blank
// lines end a paragraph, and an indented line continues an item.
TEST(GuideSource, ReadsGuidesPartsAndConditions) {
    std::vector<std::string> errors;
    GuideSource src = ParseGuideSource(
        "% comment\n"
        "@guide doc/A.pdf models=7,8 name=Vekora 61SE and 87K\n"
        "@lang en\n"
        "= Title\n"
        "A paragraph\n"
        "that goes on.\n"
        "\n"
        "- An item\n"
        "  continued\n"
        "@only 7,8\n"
        "== Only for 7 and 8\n"
        "@end\n"
        "@except 9\n"
        "@keyboard\n"
        "@end\n"
        "@window light\n"
        "@lang zh\n"
        "= 标题\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(src.guides.size(), 1u);
    EXPECT_EQ(src.guides[0].path, "doc/A.pdf");
    EXPECT_EQ(src.guides[0].name, "Vekora 61SE and 87K");
    ASSERT_EQ(src.guides[0].models.size(), 2u);
    ASSERT_EQ(src.parts.size(), 2u);
    // The second part, from @lang zh, carries language id 2052.
    EXPECT_EQ(src.parts[1].languageId, 2052);
    const auto& b = src.parts[0].blocks;
    // The English part has six blocks: title, paragraph, item, the heading under @only, the
    // keyboard under @except, and the window.
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[1].kind, GuideBlock::Paragraph);
    EXPECT_EQ(b[1].text, "A paragraph that goes on.");
    EXPECT_EQ(b[2].kind, GuideBlock::Item);
    EXPECT_EQ(b[2].text, "An item continued");
    EXPECT_EQ(b[3].only, (std::vector<int>{7, 8}));
    EXPECT_FALSE(b[3].except);
    EXPECT_TRUE(b[4].except);
    EXPECT_EQ(b[4].kind, GuideBlock::Keyboard);
    EXPECT_TRUE(b[5].only.empty()) << "a condition ends at @end";
    EXPECT_EQ(b[5].text, "light");
}

// Each text breaks one rule: text before any @lang, a rejected language, a nested @only, an @end
// with nothing open, an unclosed @only, a rejected window name, a bare @picture, and an @guide
// without models; the first error must begin with "line ".
TEST(GuideSource, ReportsMistakesWithTheirLine) {
    const char* bad[] = {"text before any language\n",
                         "@lang fr\n",
                         "@lang en\n@only 1\n@only 2\n@end\n",
                         "@lang en\n@end\n",
                         "@lang en\n@only 1\n",
                         "@lang en\n@window settings\n",
                         "@lang en\n@picture\n",
                         "@guide doc/a.pdf name=x\n"};
    for (const char* text : bad) {
        std::vector<std::string> errors;
        ParseGuideSource(text, errors);
        EXPECT_FALSE(errors.empty()) << text;
        if (!errors.empty()) {
            EXPECT_EQ(errors[0].rfind("line ", 0), 0u) << errors[0];
        }
    }
}

// Every guide button of the window finds its guide, and every guide names the models that
// open it.
TEST(GuideSource, ShippedGuidesMatchTheCatalogue) {
    // SKINGEN_GUIDE_SOURCE names the guide source read here, which must parse without errors.
    std::ifstream f(SKINGEN_GUIDE_SOURCE);
    std::stringstream text;
    text << f.rdbuf();
    std::vector<std::string> errors;
    GuideSource src = ParseGuideSource(text.str(), errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(src.parts.size(), 2u) << "English and Chinese";
    // A model with a guide path must appear in exactly one @guide line, and a model without one
    // must appear in none; the loop after this checks that each listed model's catalogue path
    // equals its guide's path.
    for (vekora::DeviceModel m : vekora::kAllDeviceModels) {
        std::string_view path = vekora::UserGuidePath(m);
        int covering = 0;
        for (const GuideFile& g : src.guides)
            for (vekora::DeviceModel gm : g.models)
                covering += gm == m;
        EXPECT_EQ(covering, path.empty() ? 0 : 1) << "model " << vekora::ToCode(m);
    }
    for (const GuideFile& g : src.guides)
        for (vekora::DeviceModel m : g.models)
            EXPECT_EQ(vekora::UserGuidePath(m), g.path);
}

}  // namespace
}  // namespace skingen
