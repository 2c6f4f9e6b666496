// UserLightList: the user-light list of the lighting page as data: the stored user lights
// (named per-key colour layouts) in list order, the selected entry and the check marks of the
// lights saved into the keyboard's custom slots, with the rules for adding, deleting,
// renaming and saving into a slot. It reads and writes the store; what is shown and what is
// sent to the keyboard after each change is the application core's business.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/device/KeyLight.h"
#include "app/features/text/TextIds.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

// One entry of the user-light list. `checked` marks a layout saved into a custom slot.
struct UserLightListItem {
    int lightId = 0;
    std::wstring name;
    std::string icon;
    bool checked = false;

    bool operator==(const UserLightListItem&) const = default;
};

enum class UserLightDelete { Deleted, KeepOne, Failed };

class UserLightList {
public:
    explicit UserLightList(TextLookup text = CurrentLanguageTexts()) : text_(std::move(text)) {}

    // Reads the stored user lights into the list, nothing selected; with none stored, creates
    // "Light 1" and selects it. Refreshes the check marks. Fails, with the reason, when the
    // lights could not be read or "Light 1" not stored (the list is then empty).
    StoreResult Load(ConfigDatabase& db);
    // Reads the stored user lights again (another program changed them), keeping the
    // selected light selected when it still exists. Creates nothing. True when the list or
    // its check marks changed.
    bool Reload(ConfigDatabase& db);
    // Adds "Light N" (N = count + 1) and selects it; `name` replaces that name when given.
    // Fails, with the store's reason, when it could not be stored (the list is unchanged).
    StoreResult Add(ConfigDatabase& db, const std::wstring& name = {});
    // Deletes the entry; the last one is kept. The entry above becomes selected (none after
    // deleting the first). Failed for an index outside the list or when the store refused,
    // which `failure` (when given) then tells apart (Invalid, or the store's reason).
    UserLightDelete Delete(ConfigDatabase& db, int index, StoreResult* failure = nullptr);
    // Renames the entry; an empty name keeps the stored one. Fails when nothing changed:
    // Invalid for an empty name or an index outside the list, else the store's reason.
    StoreResult Rename(ConfigDatabase& db, int index, const std::wstring& name);
    // Selects an entry (-1, or any index outside the list, for none).
    void Select(int index);
    // Stores the selected user light as the one saved into custom slot 1..5 and refreshes the
    // check marks. Invalid without a selection or for a slot outside 1..5.
    StoreResult SaveToSlot(ConfigDatabase& db, int slot);
    // Replaces the stored colours of user light `lightId` with one row per key, as one
    // change; fails with the store's reason.
    static StoreResult StoreLayout(ConfigDatabase& db, int lightId,
                                   const std::vector<KeyLight>& keys);
    // The stored colours of user light `lightId` (keys whose colour is 0 are left out).
    static std::vector<KeyLight> StoredLayout(ConfigDatabase& db, int lightId);
    // Marks every user light stored in one of the five slots.
    void RefreshCheckMarks(ConfigDatabase& db);
    // The user light saved into custom slot 1..5 (0 for none).
    static int LightInSlot(ConfigDatabase& db, int slot);
    // Appends an existing user light (an imported one) without selecting it.
    void Append(ConfigDatabase& db, int lightId, const std::wstring& name);

    const std::vector<UserLightListItem>& Items() const { return items_; }
    int SelectedIndex() const { return selected_; }
    std::optional<UserLightListItem> Selected() const;
    // The list index of user light `lightId`, or -1.
    int IndexOf(int lightId) const;

private:
    TextLookup text_;
    std::vector<UserLightListItem> items_;
    int selected_ = -1;
};

}  // namespace vekora
