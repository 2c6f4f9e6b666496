/*
 * Models the on-board memory of short-family and long-family keyboards and how protocol reports
 * change it. For the short family, OnShortReport runs two phases: an announcing 0x04 command sets
 * target_, targetArg_ and remaining_, then that many 64-byte payloads build up in data_ until
 * ApplyShortData commits them. For the long family, each 520-byte write changes the current
 * profile or a shared area at once, and AnswerLongRead rebuilds reads from that state. profile_
 * (1..5) picks the per-profile entry for both families and is read by the answer shaping, the
 * keyboard-side changes and the JSON dump. SimDevice calls into it and turns the results into wire
 * answers and input reports.
 */
#include "SimKeyboardState.h"

#include <array>

#include <algorithm>
#include <cstdio>

#include "app/device/DeviceModel.h"
#include "app/device/SlotTables.h"
#include "app/device/protocol/KeyMapEntries.h"

namespace vekora::sim {
namespace {

constexpr std::uint8_t kLongId = 6;
// Factory light block (report offsets - 8): profile, custom flag, mode 10, custom selector, and
// a few effect parameters of the keyboard's own that writes must keep.
constexpr int kLightProfile = 0;
constexpr int kLightCustomFlag = 9;
constexpr int kLightMode = 10;
constexpr int kLightSelector = 11;
constexpr int kLightGameMode = 15;
constexpr int kFactoryLightMode = 10;

// Two lower-case hex digits per byte, high nibble first. Example: {0xAB, 0x05} gives "ab05", and
// an empty area gives "".
std::string Hex(const std::uint8_t* data, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
    }
    return out;
}

// Accepts any contiguous container with data() and size(): arrays and vectors alike.
template <typename C>
std::string Hex(const C& c) {
    return Hex(c.data(), c.size());
}

}  // namespace

// Starting from the factory state gives every area its defined size before any report arrives.
SimKeyboardState::SimKeyboardState(int model, bool longFamily) : model_(model), long_(longFamily) {
    FactoryReset();
}

// Both families' areas are reset, whatever this keyboard's family. Any short transfer in progress
// is dropped, and the battery level is kept.
void SimKeyboardState::FactoryReset() {
    profile_ = 1;
    // An area without entries still ends in 0xAA, 0x55; the game-mode byte carries 0x80.
    std::vector<std::uint8_t> emptyArea(576, 0);
    emptyArea[574] = 0xAA;
    emptyArea[575] = 0x55;
    for (auto& p : shortProfiles_) {
        p = ShortProfile{};
        p.keyMap = emptyArea;
        p.gameMode = 0x80;
    }
    for (auto& u : userLights_) {
        u = emptyArea;
    }
    // Only the K87SingleLight model code uses its own default table; every other model gets the
    // K61SingleLight defaults.
    const DeviceModel table = model_ == ToCode(DeviceModel::K87SingleLight)
                                  ? DeviceModel::K87SingleLight
                                  : DeviceModel::K61SingleLight;
    for (int p = 0; p < 5; ++p) {
        LongProfile& lp = longProfiles_[static_cast<std::size_t>(p)];
        lp = LongProfile{};
        // 126 slots of 4 bytes fill the 504-byte key map. Slots 0..99 take the table's default
        // key, or stay all zero when it has none. Slots 100..125 become 0x0F, 0, 0, slot; for
        // example, slot 100 gives {0x0F, 0, 0, 0x64}.
        for (int slot = 0; slot < 126; ++slot) {
            std::array<std::uint8_t, 4> entry{};
            if (slot < 100) {
                const int code = DefaultKeyOfSlot(table, slot);
                if (code != 0) {
                    entry = LongDefaultEntry(code);
                }
            } else {
                entry = {0x0F, 0, 0, static_cast<std::uint8_t>(slot)};  // functions of its own
            }
            std::copy(entry.begin(), entry.end(), lp.keyMap.begin() + slot * 4);
        }
        // Selector 0x20 makes AnswerLongRead's 0x86 read return on/off map 0.
        lp.light[kLightMode] = kFactoryLightMode;
        lp.light[kLightSelector] = 0x20;
        lp.light[12] = 0x05;  // brightness, speed, direction of the effects
        lp.light[13] = 0x03;
        lp.light[14] = 0x01;
        lp.light[40] = 0x5A;
    }
    // The on/off maps are cleared, and the macro, music and chunk buffers are emptied.
    for (auto& m : onOff_) {
        m.fill(0);
    }
    macroArea_.clear();
    musicFrame_.clear();
    chunks_.clear();
    target_ = Target::None;
    remaining_ = 0;
}

// ---- short family -----------------------------------------------------------------------

void SimKeyboardState::OnShortReport(const std::vector<std::uint8_t>& wire) {
    if (wire.size() != 65) {
        return;
    }
    const std::uint8_t* payload = wire.data() + 1;
    // While blocks are outstanding, every report counts as data whatever its contents. Each adds
    // 64 payload bytes, and the last one commits them.
    if (remaining_ > 0) {
        data_.insert(data_.end(), payload, payload + 64);
        if (--remaining_ == 0) {
            ApplyShortData();
        }
        return;
    }
    if (payload[0] != 0x04) {
        return;  // a data block nobody announced
    }
    // Saved for ShapeShortAnswer, including commands without data such as 0x30 and 0x61, which
    // leave through the default case.
    std::copy(payload, payload + 64, lastCommand_.begin());
    // Payload byte 2 is the profile (1..5) or the user-light slot (0x81..0x85), and byte 8 is the
    // block count. Example: 04 11 02 with 9 in byte 8 collects 576 bytes for profile 2's key map.
    const int arg = payload[2];
    const int blocks = payload[8];
    target_ = Target::None;
    switch (payload[1]) {
        case 0x11:
            target_ = Target::KeyMap;
            break;
        case 0x13:
            target_ = Target::Light;
            break;
        case 0x15:
            target_ = Target::Macro;
            break;
        case 0x17:
            target_ = Target::GameMode;
            break;
        case 0x23:
            target_ = Target::UserLight;
            break;
        case 0x20:
            target_ = Target::Music;
            break;
        default:
            return;
    }
    targetArg_ = arg;
    // A count of 0 collects nothing, so ApplyShortData does not run for that command.
    remaining_ = blocks;
    data_.clear();
}

void SimKeyboardState::ApplyShortData() {
    // An out-of-range argument still binds a valid reference (profile 1), but each per-profile
    // case checks profileOk, so nothing is written. The macro and music cases ignore the argument.
    const bool profileOk = targetArg_ >= 1 && targetArg_ <= 5;
    auto& p = shortProfiles_[static_cast<std::size_t>(profileOk ? targetArg_ - 1 : 0)];
    switch (target_) {
        case Target::KeyMap:
            if (profileOk) {
                p.keyMap = data_;
            }
            break;
        case Target::Light:
            if (profileOk) {
                p.lightBlock = data_;
                p.lightMode = data_[0];
                // The keyboard shows the profile whose light it was just given. This is how
                // the program switches profiles on these keyboards: selecting a profile sends
                // nothing but its light settings.
                profile_ = targetArg_;
            }
            break;
        case Target::GameMode:
            if (profileOk) {
                p.gameMode = data_[0];
            }
            break;
        case Target::UserLight: {
            // User-light slots are addressed 0x81..0x85; for example, 0x83 replaces
            // userLights_[2].
            const int n = targetArg_ - 0x80;
            if (n >= 1 && n <= 5) {
                userLights_[static_cast<std::size_t>(n - 1)] = data_;
            }
            break;
        }
        case Target::Macro:
            macroArea_ = data_;
            break;
        case Target::Music:
            musicFrame_ = data_;
            break;
        case Target::None:
            break;
    }
    target_ = Target::None;
}

void SimKeyboardState::ShapeShortAnswer(std::vector<std::uint8_t>& answer) const {
    // Only answers to 0x04 commands are shaped.
    if (answer.size() != 65 || lastCommand_[0] != 0x04) {
        return;
    }
    // For 0x30, wire byte 9 becomes 1 and byte 10 the profile. For 0x61, the level goes into wire
    // byte 4 and replaces the status 1 that SimDevice set there.
    if (lastCommand_[1] == 0x30) {
        answer[1 + 8] = 1;
        answer[1 + 9] = static_cast<std::uint8_t>(profile_);
    } else if (lastCommand_[1] == 0x61) {
        answer[1 + 3] = static_cast<std::uint8_t>(battery_);
    }
}

void SimKeyboardState::FillRunningColours(std::array<std::uint8_t, 576>& area,
                                          double seconds) const {
    // Cleared first, so a long keyboard or an effect of 0 reports all zeros.
    area.fill(0);
    const int mode = shortProfiles_[static_cast<std::size_t>(profile_ - 1)].lightMode;
    if (long_ || mode == 0) {
        return;
    }
    // A hue wave across the entries, turning 120 degrees a second; the effect shifts it, so
    // another effect shows other colours at the same moment.
    for (std::size_t entry = 1; entry * 4 + 3 < area.size(); ++entry) {
        // Example: entry 10 at 1.5 seconds with mode 2 gives hue (70 + 180 + 40) % 360 = 290, so f
        // = 4 and rise = 50 * 255 / 60 = 212, which gives red 212, green 0, blue 255.
        const int hue =
            (static_cast<int>(entry) * 7 + static_cast<int>(seconds * 120) + mode * 20) % 360;
        const int f = hue / 60;
        const int rise = (hue % 60) * 255 / 60;
        const int fall = 255 - rise;
        const int channels[6][3] = {{255, rise, 0}, {fall, 255, 0}, {0, 255, rise},
                                    {0, fall, 255}, {rise, 0, 255}, {255, 0, fall}};
        area[entry * 4] = static_cast<std::uint8_t>(entry);
        for (int c = 0; c < 3; ++c) {
            area[entry * 4 + 1 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(channels[f][c]);
        }
    }
}

// ---- long family ------------------------------------------------------------------------

void SimKeyboardState::OnLongWrite(const std::vector<std::uint8_t>& wire) {
    // Reports that are not 520 bytes or do not carry report id 6 are ignored.
    if (wire.size() != 520 || wire[0] != kLongId) {
        return;
    }
    // The payload starts at wire byte 8. Byte 4 is the chunk count, byte 5 the chunk index, and
    // bytes 6..7 a little-endian length capped at 512; for example, 0x00, 0x02 gives 512.
    const std::uint8_t* data = wire.data() + 8;
    const int count = wire[4];
    const int index = wire[5];
    const int bytes = std::min(wire[6] | (wire[7] << 8), 512);
    switch (wire[1]) {
        case 0x03:
            // Key map and light writes always go to the current profile, not to one named in the
            // report.
            std::copy_n(data, 504, Current().keyMap.begin());
            break;
        case 0x04: {
            std::copy_n(data, 128, Current().light.begin());
            // The profile byte is replaced with the current profile, and profile 5 is stored as 0.
            Current().light[kLightProfile] =
                static_cast<std::uint8_t>(profile_ == 5 ? 0 : profile_);
            break;
        }
        case 0x05:
            // Index 0 restarts the assembly. Example: with count 3, chunks 0, 1 and 2 are
            // appended, and only chunk 2 replaces the macro area, so an incomplete upload leaves
            // the old area in place.
            if (index == 0) {
                chunks_.clear();
            }
            chunks_.insert(chunks_.end(), data, data + bytes);
            if (index + 1 == count) {
                macroArea_ = chunks_;
            }
            break;
        case 0x06:
            // Wire byte 2 selects on/off map 0..4; other values change nothing.
            if (wire[2] < 5) {
                std::copy_n(data, 126, onOff_[wire[2]].begin());
            }
            break;
        case 0x08:
            musicFrame_.assign(data, data + 126);
            break;
        case 0x0D:
            // 0 means profile 5 and larger values are clamped: 7 gives 5. This matches the 0-for-5
            // encoding of the light block.
            profile_ = data[0] == 0 ? 5 : std::clamp<int>(data[0], 1, 5);
            break;
        case 0x0E:
            FactoryReset();
            break;
        default:
            break;
    }
}

std::vector<std::uint8_t> SimKeyboardState::AnswerLongRead(std::uint8_t readCommand) const {
    std::vector<std::uint8_t> answer(520, 0);
    answer[0] = kLongId;
    answer[1] = readCommand;
    // Every answer is one chunk. Bytes 6..7 hold the little-endian length: 504 gives 0xF8, 0x01.
    answer[4] = 1;
    switch (readCommand) {
        case 0x83:
            answer[6] = 504 & 0xFF;
            answer[7] = 504 >> 8;
            std::copy(Current().keyMap.begin(), Current().keyMap.end(), answer.begin() + 8);
            break;
        case 0x84:
            answer[2] = 1;
            answer[6] = 128;
            std::copy(Current().light.begin(), Current().light.end(), answer.begin() + 8);
            // Byte 8 is the light block's profile byte, refreshed with the same 0-for-5 encoding
            // as the 0x04 write.
            answer[8] = static_cast<std::uint8_t>(profile_ == 5 ? 0 : profile_);
            break;
        case 0x86: {
            answer[2] = 1;
            answer[6] = 126;
            // Selector 0x20..0x24 picks on/off map 0..4, and values outside that range are
            // clamped: 0x22 gives map 2, 0x10 gives map 0.
            const int slot = std::clamp(Current().light[kLightSelector] - 0x20, 0, 4);
            const auto& map = onOff_[static_cast<std::size_t>(slot)];
            std::copy(map.begin(), map.end(), answer.begin() + 8);
            break;
        }
        // Other read commands get only the header, with a zero payload.
        default:
            break;
    }
    return answer;
}

std::vector<std::uint8_t> SimKeyboardState::ChangeReport() const {
    // The 4-byte input report 0x03, 0x08, profile, 0 that SimDevice queues.
    return {0x03, 0x08, static_cast<std::uint8_t>(profile_), 0};
}

std::optional<std::vector<std::uint8_t>> SimKeyboardState::ChangeProfileByKeyboard(int profile) {
    // Clamped for both families; only the long family reports the change.
    profile_ = std::clamp(profile, 1, 5);
    if (!long_) {
        return std::nullopt;
    }
    return ChangeReport();
}

std::optional<std::vector<std::uint8_t>> SimKeyboardState::ChangeLightModeByKeyboard(int mode) {
    if (!long_) {
        // A short keyboard only stores the mode in its current profile, which changes what
        // FillRunningColours shows.
        shortProfiles_[static_cast<std::size_t>(profile_ - 1)].lightMode = mode;
        return std::nullopt;
    }
    // The custom flag byte is cleared along with setting the mode, then the change is reported
    // like a profile change.
    Current().light[kLightMode] = static_cast<std::uint8_t>(mode);
    Current().light[kLightCustomFlag] = 0;
    return ChangeReport();
}

// ---- state dump -------------------------------------------------------------------------

std::string SimKeyboardState::ToJson() const {
    // Keys follow a fixed order: model, family, profile, the five pN.* groups, onOffN or lightN,
    // macroArea, musicFrame, battery. Numbers are unquoted and byte areas are quoted hex, so a
    // short light block never written shows as "".
    std::string out = "{\"model\": " + std::to_string(model_) + ", \"family\": \"" +
                      (long_ ? "long" : "short") + "\", \"profile\": " + std::to_string(profile_);
    // The values passed are only decimal numbers and hex digits, so they are inserted without
    // escaping.
    auto field = [&out](const std::string& key, const std::string& value, bool quoted) {
        out += ", \"" + key + "\": ";
        out += quoted ? "\"" + value + "\"" : value;
    };
    for (int p = 1; p <= 5; ++p) {
        const std::string k = "p" + std::to_string(p) + ".";
        if (long_) {
            const LongProfile& lp = longProfiles_[static_cast<std::size_t>(p - 1)];
            field(k + "keyMap", Hex(lp.keyMap), true);
            field(k + "lightBlock", Hex(lp.light), true);
            field(k + "lightMode", std::to_string(lp.light[kLightMode]), false);
            field(k + "customLight", std::to_string(lp.light[kLightCustomFlag]), false);
            field(k + "customSelector", std::to_string(lp.light[kLightSelector]), false);
            field(k + "gameMode", std::to_string(lp.light[kLightGameMode]), false);
        } else {
            const ShortProfile& sp = shortProfiles_[static_cast<std::size_t>(p - 1)];
            field(k + "keyMap", Hex(sp.keyMap), true);
            field(k + "lightMode", std::to_string(sp.lightMode), false);
            field(k + "lightBlock", Hex(sp.lightBlock), true);
            field(k + "gameMode", std::to_string(sp.gameMode), false);
        }
    }
    for (int n = 1; n <= 5; ++n) {
        if (long_) {
            field("onOff" + std::to_string(n), Hex(onOff_[static_cast<std::size_t>(n - 1)]), true);
        } else {
            field("light" + std::to_string(n), Hex(userLights_[static_cast<std::size_t>(n - 1)]),
                  true);
        }
    }
    field("macroArea", Hex(macroArea_), true);
    field("musicFrame", Hex(musicFrame_), true);
    field("battery", std::to_string(battery_), false);
    out += "}";
    return out;
}

}  // namespace vekora::sim
