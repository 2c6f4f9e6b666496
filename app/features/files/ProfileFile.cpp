/*
 * Writes and reads profile-file XML, where keyitems sits inside profileinfo, unlike light files.
 * BuildProfileDocument emits one item per assignment with all its macro fields. ParseProfileFile
 * descends profile, profileinfo and keyitems, returns what it has at the first missing level, and
 * filters the items by profile and key code.
 */
#include "app/features/files/ProfileFile.h"

#include "app/device/KeyCodes.h"
#include "app/device/ModelTraits.h"
#include "app/store/TextCleaning.h"
#include "app/xml/XmlReader.h"

namespace vekora {

xml::XmlWriter BuildProfileDocument(std::wstring_view name, int profile,
                                    const std::vector<KeyAssignment>& assignments) {
    xml::XmlWriter w;
    w.AddElement(L"profile");
    w.StepIn();
    w.AddElement(L"profileinfo");
    w.SetAttribute(L"name", name);
    w.SetAttribute(L"profile", profile);
    // Entering profileinfo puts keyitems inside it, which is why three StepOut calls close the
    // document.
    w.StepIn();
    w.AddElement(L"keyitems");
    w.StepIn();
    for (const KeyAssignment& a : assignments) {
        w.AddElement(L"item");
        w.SetAttribute(L"profile", a.profile);
        w.SetAttribute(L"key_value", a.key_code);
        w.SetAttribute(L"macro_type", a.macro_type);
        w.SetAttribute(L"macro_value", a.macro_value);
        w.SetAttribute(L"macro_2value", a.macro_value2);
        w.SetAttribute(L"macro_3value", a.macro_value3);
        w.SetAttribute(L"macro_desc", a.macro_desc);
    }
    w.StepOut();
    w.StepOut();
    w.StepOut();
    return w;
}

std::optional<ProfileFileContents> ParseProfileFile(std::string_view bytes) {
    xml::XmlReader r;
    if (r.LoadBuffer(bytes) != xml::XmlLoadStatus::Ok) {
        return std::nullopt;
    }
    ProfileFileContents contents;
    if (!r.FindElement(L"profile")) {
        // Without the root, hasProfileRoot stays false and nothing is offered to store or apply.
        return contents;
    }
    contents.hasProfileRoot = true;
    r.StepIn();
    if (!r.FindElement(L"profileinfo")) {
        return contents;
    }
    contents.name = CleanImportedName(r.Attribute(L"name"));
    // A file may name any number; only a real profile may become the current one.
    const int profile = r.AttributeInt(L"profile");
    // HasAttribute is checked as well, so an absent attribute never yields a profile, whatever
    // AttributeInt returns for it.
    if (r.HasAttribute(L"profile") && IsValidProfile(profile)) {
        contents.profile = profile;
    }
    r.StepIn();
    if (!r.FindElement(L"keyitems")) {
        return contents;
    }
    r.StepIn();
    while (r.FindElement(L"item")) {
        KeyAssignment a{};
        // Each item's own profile decides where it is stored, independent of profileinfo's; an
        // item with profile="3" in a file naming profile 1 goes to profile 3.
        a.profile = r.AttributeInt(L"profile");
        a.key_code = r.AttributeInt(L"key_value");
        a.macro_type = r.AttributeInt(L"macro_type");
        a.macro_value = r.AttributeInt(L"macro_value");
        a.macro_value2 = r.AttributeInt(L"macro_2value");
        a.macro_value3 = r.AttributeInt(L"macro_3value");
        a.macro_desc = CleanImportedName(r.Attribute(L"macro_desc"));
        // Both cases are dropped without counting, e.g. profile="6" or key_value="0"; only a
        // nonzero code outside the vocabulary reaches the count below.
        if (!IsValidProfile(a.profile) || a.key_code == 0) {
            continue;  // ignored as the window always did
        }
        if (!IsKeyCode(a.key_code)) {
            ++contents.skippedKeys;  // names no key of any keyboard
            continue;
        }
        contents.items.push_back(std::move(a));
    }
    return contents;
}

}  // namespace vekora
