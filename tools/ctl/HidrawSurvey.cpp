/*
 * Finds the hidraw device nodes whose HID device carries one of two accepted vendor and product ID
 * pairs. For each entry of the sysfs directory it reads the device's uevent for IDs and name, then
 * reads the USB interface number from the parent of the resolved device link. Each match is
 * recorded under devRoot with whether the node exists and can be opened for reading and writing.
 * Entries that cannot be read or do not match are skipped, so the result may be empty.
 */
#include "HidrawSurvey.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "app/device/DeviceRecords.h"

namespace vekora::ctl {
namespace {

namespace fs = std::filesystem;

// Returns the first line of the file, or an empty string when the file cannot be opened or is
// empty; callers treat empty as absent.
std::string ReadLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// HID_ID=0003:0000258A:0000010C and HID_NAME=... of a hidraw node's HID device.
bool ReadIds(const fs::path& uevent, HidrawNode& node) {
    std::ifstream in(uevent);
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        if (line.rfind("HID_ID=", 0) == 0) {
            unsigned bus = 0, vendor = 0, product = 0;
            // Parsing starts past the seven characters of "HID_ID=". Vendor and product are cut to
            // 16 bits, and only a line with all three fields sets found, so a uevent with just
            // HID_NAME still returns false.
            if (std::sscanf(line.c_str() + 7, "%x:%x:%x", &bus, &vendor, &product) == 3) {
                node.vendorId = static_cast<std::uint16_t>(vendor);
                node.productId = static_cast<std::uint16_t>(product);
                found = true;
            }
        } else if (line.rfind("HID_NAME=", 0) == 0) {
            node.name = line.substr(9);
        }
    }
    return found;
}

}  // namespace

bool IsVekoraId(std::uint16_t vendorId, std::uint16_t productId) {
    return (vendorId == kVendorPrimary && productId == kProductPrimary) ||
           (vendorId == kVendorShortFamily && productId == kProductShortFamily);
}

std::vector<HidrawNode> SurveyHidraw(const fs::path& sysRoot, const fs::path& devRoot) {
    std::vector<HidrawNode> nodes;
    std::error_code ec;
    // With the error_code overload, a missing or unreadable sysRoot gives an empty loop instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(sysRoot, ec)) {
        HidrawNode node;
        const fs::path device = entry.path() / "device";
        // Nodes without a parsable HID_ID, or with a pair that does not match, are dropped before
        // any other file is read.
        if (!ReadIds(device / "uevent", node) || !IsVekoraId(node.vendorId, node.productId)) {
            continue;
        }
        // The HID device sits below its USB interface, which knows its number.
        std::error_code ignored;
        // canonical resolves the device link to the HID device's real sysfs path. On failure hid
        // is empty, ReadLine of the relative path returns empty, and interface is not set.
        const fs::path hid = fs::canonical(device, ignored);
        const std::string number = ReadLine(hid.parent_path() / "bInterfaceNumber");
        if (!number.empty()) {
            // The number is read as base 16: "0a" gives 10.
            node.interface = static_cast<int>(std::strtol(number.c_str(), nullptr, 16));
        }
        // The node path is the sysfs entry's own name (such as hidraw3) placed under devRoot.
        node.node = (devRoot / entry.path().filename()).string();
        node.exists = fs::exists(node.node, ignored);
        // Both read and write permission must be granted; a missing node is never accessible.
        node.accessible = node.exists && access(node.node.c_str(), R_OK | W_OK) == 0;
        nodes.push_back(node);
    }
    return nodes;
}

}  // namespace vekora::ctl
