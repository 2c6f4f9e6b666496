/*
 * Keeps the lighting page's user-light list in memory as items, a selected index and check marks,
 * and mirrors each edit into the ConfigDatabase. Load and Reload rebuild the items from the store.
 * Add, Delete and Rename change the store first and touch the items only when it succeeded. Check
 * marks come from the "userlight" values stored under slots 1..5, so RefreshCheckMarks runs after
 * loads, adds, appends and slot saves.
 */
#include "app/features/lighting/UserLightList.h"

#include <algorithm>
#include <set>

#include "app/features/lighting/EffectList.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

std::wstring NumberedLightName(const TextLookup& text, int number) {
    return text(kLightNameTextId) + L" " + std::to_wstring(number);
}

UserLightListItem Item(int lightId, const std::wstring& name) {
    return UserLightListItem{lightId, name, std::string(kUserLightIcon), false};
}

}  // namespace

std::optional<UserLightListItem> UserLightList::Selected() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(items_.size())) {
        return std::nullopt;
    }
    return items_[static_cast<size_t>(selected_)];
}

int UserLightList::IndexOf(int lightId) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].lightId == lightId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

StoreResult UserLightList::Load(ConfigDatabase& db) {
    items_.clear();
    selected_ = -1;
    std::vector<UserLight> stored;
    const StoreValue<int> loaded = db.LoadUserLights(stored);
    for (const UserLight& light : stored) {
        items_.push_back(Item(light.light_id, light.name));
    }
    StoreResult result = loaded.result();
    // A default light is only created when the read succeeded and found nothing; after a failed
    // read the list stays empty and the read's failure is returned.
    if (items_.empty() && loaded.ok()) {
        const std::wstring name = NumberedLightName(text_, 1);
        const StoreValue<int> id = db.AddUserLight(name);
        // An id of 0 or below counts as not stored: nothing is added or selected, and the add's
        // own result is returned.
        if (id.ok() && id.value() > 0) {
            items_.push_back(Item(id.value(), name));
            selected_ = 0;
        }
        result = id.result();
    }
    RefreshCheckMarks(db);
    return result;
}

bool UserLightList::Reload(ConfigDatabase& db) {
    std::vector<UserLight> stored;
    db.LoadUserLights(stored);
    // The selection is kept as a light id across the rebuild, so it follows the light when its
    // position changes and drops to -1 when the light is gone.
    const auto selected = Selected();
    std::vector<UserLightListItem> items;
    for (const UserLight& light : stored) {
        items.push_back(Item(light.light_id, light.name));
    }
    const std::vector<UserLightListItem> before = items_;
    items_ = std::move(items);
    selected_ = selected ? IndexOf(selected->lightId) : -1;
    RefreshCheckMarks(db);
    // Item equality includes the check marks, so a changed slot assignment alone also reports
    // true.
    return items_ != before;
}

StoreResult UserLightList::Add(ConfigDatabase& db, const std::wstring& name) {
    const std::wstring stored =
        name.empty() ? NumberedLightName(text_, static_cast<int>(items_.size()) + 1) : name;
    const StoreValue<int> id = db.AddUserLight(stored);
    // A store that reports success with an id of 0 or below is turned into an Io failure, so the
    // items never hold such an id.
    if (!id.ok() || id.value() <= 0) {
        return id.ok() ? StoreResult::Failure(StoreError::Io, "the user light got no id")
                       : id.result();
    }
    items_.push_back(Item(id.value(), stored));
    selected_ = static_cast<int>(items_.size()) - 1;
    RefreshCheckMarks(db);
    return {};
}

UserLightDelete UserLightList::Delete(ConfigDatabase& db, int index, StoreResult* failure) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        if (failure) {
            *failure = StoreResult::Failure(StoreError::Invalid, "there is no such user light");
        }
        return UserLightDelete::Failed;
    }
    // The single remaining light is never deleted, so Delete cannot empty the list.
    if (items_.size() == 1) {
        return UserLightDelete::KeepOne;
    }
    if (const StoreResult deleted = db.DeleteUserLight(items_[static_cast<size_t>(index)].lightId);
        !deleted.ok()) {
        if (failure) {
            *failure = deleted;
        }
        return UserLightDelete::Failed;
    }
    items_.erase(items_.begin() + index);
    // The selection moves to the entry above the deleted one whatever was selected before:
    // deleting index 2 selects 1, deleting index 0 leaves -1.
    selected_ = index - 1;
    return UserLightDelete::Deleted;
}

StoreResult UserLightList::Rename(ConfigDatabase& db, int index, const std::wstring& name) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || name.empty()) {
        return StoreResult::Failure(StoreError::Invalid, "there is no such user light or name");
    }
    auto& entry = items_[static_cast<size_t>(index)];
    // The store is renamed first; the item keeps its old name when that fails.
    if (const StoreResult renamed = db.RenameUserLight(entry.lightId, name); !renamed.ok()) {
        return renamed;
    }
    entry.name = name;
    return {};
}

void UserLightList::Select(int index) {
    selected_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
}

StoreResult UserLightList::SaveToSlot(ConfigDatabase& db, int slot) {
    const auto light = Selected();
    // A slot outside 1..5 is refused with the same message as a missing selection.
    if (!light || slot < 1 || slot > 5) {
        return StoreResult::Failure(StoreError::Invalid, "no user light is selected");
    }
    const StoreResult stored = db.SetConfigInt(slot, kUserLightKey, light->lightId);
    RefreshCheckMarks(db);
    return stored;
}

StoreResult UserLightList::StoreLayout(ConfigDatabase& db, int lightId,
                                       const std::vector<KeyLight>& keys) {
    std::vector<KeyColour> rows;
    rows.reserve(keys.size());
    for (const KeyLight& key : keys) {
        KeyColour row{};
        row.profile = 1;  // user lights are shared by all profiles
        row.light = lightId;
        row.key_code = key.keyCode;
        row.key_rgb = static_cast<int>(key.colour);
        rows.push_back(row);
    }
    const StoreValue<int> saved = db.SaveKeyColours(rows);
    // The whole batch is expected to report a count of 1; any other count on a successful call
    // becomes an Io failure.
    if (saved.ok() && saved.value() != 1) {
        return StoreResult::Failure(StoreError::Io, "the key colours were not stored");
    }
    return saved.result();
}

std::vector<KeyLight> UserLightList::StoredLayout(ConfigDatabase& db, int lightId) {
    std::vector<KeyColour> rows;
    db.LoadKeyColours(lightId, rows);
    std::vector<KeyLight> keys;
    keys.reserve(rows.size());
    for (const KeyColour& row : rows) {
        keys.push_back(KeyLight{row.key_code, static_cast<std::uint32_t>(row.key_rgb)});
    }
    return keys;
}

int UserLightList::LightInSlot(ConfigDatabase& db, int slot) {
    std::string value;
    // A slot without a stored value counts as 0 without being read as a number; a negative stored
    // value is also reported as 0.
    if (!db.GetConfig(slot, kUserLightKey, value)) {
        return 0;
    }
    return std::max(db.GetConfigInt(slot, kUserLightKey), 0);
}

void UserLightList::RefreshCheckMarks(ConfigDatabase& db) {
    std::set<int> saved;
    // Ids saved in several slots are collected once; 0 means an empty slot and is skipped.
    for (int slot = 1; slot <= 5; ++slot) {
        if (const int id = LightInSlot(db, slot); id > 0) {
            saved.insert(id);
        }
    }
    for (auto& entry : items_) {
        entry.checked = saved.count(entry.lightId) > 0;
    }
}

void UserLightList::Append(ConfigDatabase& db, int lightId, const std::wstring& name) {
    items_.push_back(Item(lightId, name));
    RefreshCheckMarks(db);
}

}  // namespace vekora
