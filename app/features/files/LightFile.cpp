/*
 * Writes and reads light-file XML. BuildLightDocument emits a profile root holding profileinfo
 * and, as its sibling, leditems with one item per colour. ParseLightFile walks the same path and,
 * at the first missing level, returns what it has found so far.
 */
#include "app/features/files/LightFile.h"

#include "app/device/KeyCodes.h"
#include "app/store/TextCleaning.h"
#include "app/xml/XmlReader.h"

namespace vekora {

xml::XmlWriter BuildLightDocument(std::wstring_view name, const std::vector<KeyColour>& colours) {
    xml::XmlWriter w;
    w.AddElement(L"profile");
    w.StepIn();
    w.AddElement(L"profileinfo");
    w.SetAttribute(L"name", name);
    w.AddElement(L"leditems");
    w.StepIn();
    for (const KeyColour& c : colours) {
        w.AddElement(L"item");
        w.SetAttribute(L"profile", 1);  // user lights belong to no profile
        w.SetAttribute(L"key_value", c.key_code);
        w.SetAttribute(L"key_rgb", c.key_rgb);
    }
    // Two StepIn calls were made (into profile, into leditems), so two StepOut calls close them;
    // profileinfo was never entered.
    w.StepOut();
    w.StepOut();
    return w;
}

std::optional<LightFileContents> ParseLightFile(std::string_view bytes) {
    xml::XmlReader r;
    if (r.LoadBuffer(bytes) != xml::XmlLoadStatus::Ok) {
        return std::nullopt;
    }
    LightFileContents contents;
    if (!r.FindElement(L"profile")) {
        // A well-formed document without this root is no error here: isLightFile stays false and
        // the caller decides.
        return contents;
    }
    r.StepIn();
    if (!r.FindElement(L"profileinfo")) {
        return contents;
    }
    contents.isLightFile = true;
    contents.name = CleanImportedName(r.Attribute(L"name"));
    // Searched at the same level as profileinfo, without stepping into it, matching the writer's
    // layout.
    if (!r.FindElement(L"leditems")) {
        return contents;
    }
    contents.hasLedItems = true;
    r.StepIn();
    // Items are read in file order; key_rgb is kept as read, unchecked.
    while (r.FindElement(L"item")) {
        const int keyCode = r.AttributeInt(L"key_value");
        const int rgb = r.AttributeInt(L"key_rgb");
        if (keyCode <= 0) {
            continue;
        }
        if (!IsKeyCode(keyCode)) {
            ++contents.skippedKeys;
            continue;
        }
        contents.colours.push_back(LightFileColour{keyCode, rgb});
    }
    return contents;
}

}  // namespace vekora
