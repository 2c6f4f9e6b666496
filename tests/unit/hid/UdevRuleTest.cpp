// The udev rule must grant access to exactly the configuration interface of every keyboard the
// scan admits, and never to another interface.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "app/device/DeviceRecords.h"

namespace vekora {
namespace {

// Every non-blank, non-comment line that mentions uaccess must match one exact grant format, and
// the granted vendor/product pairs must equal the startup supported-device pairs as sets, so
// duplicate grants collapse and the order of lines does not matter.
TEST(UdevRule, GrantsTheConfigurationInterfaceOfEverySupportedKeyboardOnly) {
    std::ifstream in(std::string(VEKORA_SOURCE_DIR) + "/packaging/udev/70-vekora.rules");
    ASSERT_TRUE(in) << "packaging/udev/70-vekora.rules is missing";
    const std::regex grant(
        R"rule(^ENV\{ID_VENDOR_ID\}=="([0-9a-f]{4})", ENV\{ID_MODEL_ID\}=="([0-9a-f]{4})", )rule"
        R"rule(ENV\{ID_USB_INTERFACE_NUM\}=="([0-9a-f]{2})", TAG\+="uaccess"$)rule");
    std::set<std::pair<int, int>> granted;
    std::string line;
    while (std::getline(in, line)) {
        // Rule lines without "uaccess" are skipped, so other rules may follow any format.
        if (line.empty() || line[0] == '#' || line.find("uaccess") == std::string::npos) {
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, grant)) << "unexpected grant: " << line;
        // Each grant must name interface "01" and no other interface.
        EXPECT_EQ(m[3].str(), "01") << line;
        // The ids are parsed in base 16, so "258a" becomes 0x258A, which matches the integer
        // records.
        granted.insert({std::stoi(m[1].str(), nullptr, 16), std::stoi(m[2].str(), nullptr, 16)});
    }
    std::set<std::pair<int, int>> supported;
    for (const SupportedDevice& s : StartupSupportedDevices()) {
        supported.insert({s.vendorId, s.productId});
    }
    EXPECT_EQ(granted, supported);
}

}  // namespace
}  // namespace vekora
