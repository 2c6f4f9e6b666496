/*
 * Implements the transport over a process-wide HidBackend. CurrentHidBackend returns a backend
 * installed by ScopedHidBackend if there is one; otherwise it lazily creates an owned simulator or
 * hidapi backend chosen from the environment, all under one mutex. HidEnumerate expands each
 * backend node into one entry per top-level collection, and HidOpen reverses that by splitting the
 * path, opening the node and taking the chosen collection's lengths. The exchange functions
 * forward to the handle's HidConnection and copy its error text into the handle's lastError.
 * HidOpen's failures go to one process-wide text instead, since no handle exists yet.
 */
#include "app/device/hid/HidTransport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "app/device/hid/HidInterfaceName.h"
#include "app/device/hid/HidapiBackend.h"
#include "app/device/hid/SimHidBackend.h"

namespace vekora {
namespace {

// Passed as the read wait to the connection; HidReadInput returns 0 when nothing came within it.
constexpr int kInputWaitMs = 1;
// Matches the 64-byte out buffer of HidReadInput.
constexpr int kMaxInputCopy = 64;

std::mutex gBackendMutex;
std::unique_ptr<HidBackend> gOwnedBackend;
// The installed backend is not owned; the ScopedHidBackend that installed it must outlive every
// use of it.
HidBackend* gInstalledBackend = nullptr;  // ScopedHidBackend wins over the owned one

// Set by each failing HidOpen and cleared by each successful one.
std::wstring gLastOpenError;

// Error texts are kept on one line, like the system message texts they stand for.
std::wstring ToErrorText(const std::string& text) {
    std::wstring out;
    // Bytes are widened one by one, so only ASCII comes out as itself, and the text stops at the
    // first line break: "busy\nretry" gives "busy".
    for (unsigned char c : text) {
        if (c == '\r' || c == '\n') {
            break;
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

void SetError(HidHandle& handle, const std::string& text) {
    handle.lastError = ToErrorText(text);
}

}  // namespace

HidBackend* CurrentHidBackend() {
    std::lock_guard lock(gBackendMutex);
    // An installed backend is returned even while an owned one exists, and the owned one is left
    // as it is.
    if (gInstalledBackend) {
        return gInstalledBackend;
    }
    // Created only on the first call at start or after HidShutdown; the environment is read then,
    // so later changes take effect only after the next shutdown.
    if (!gOwnedBackend) {
        const char* sim = std::getenv("VEKORA_HID_SIM");
        // An empty variable counts as unset.
        if (sim && *sim) {
            gOwnedBackend = std::make_unique<SimHidBackend>(sim);
        } else {
            const char* forbid = std::getenv("VEKORA_HID_FORBID_HARDWARE");
            if (forbid && *forbid) {
                // Set for every test: reaching real keyboards from a test is a test fault.
                std::fputs(
                    "vekora: a test reached the real HID backend; use the simulator "
                    "(VEKORA_HID_SIM) or ScopedHidBackend\n",
                    stderr);
                // Aborting rather than returning null stops the test before it can go on with real
                // devices.
                std::abort();
            }
            gOwnedBackend = std::make_unique<HidapiBackend>();
        }
    }
    return gOwnedBackend.get();
}

void HidShutdown() {
    std::lock_guard lock(gBackendMutex);
    // Only the owned backend is released; a backend installed by ScopedHidBackend stays in place.
    gOwnedBackend.reset();
}

ScopedHidBackend::ScopedHidBackend(HidBackend& backend) {
    std::lock_guard lock(gBackendMutex);
    // Saving the previous pointer lets scopes nest, provided they are destroyed in reverse order
    // of creation.
    previous_ = gInstalledBackend;
    gInstalledBackend = &backend;
}

ScopedHidBackend::~ScopedHidBackend() {
    std::lock_guard lock(gBackendMutex);
    gInstalledBackend = previous_;
}

std::vector<HidInterfaceInfo> HidEnumerate() {
    std::vector<HidInterfaceInfo> list;
    HidBackend* backend = CurrentHidBackend();
    if (!backend) {
        return list;
    }
    for (const HidNodeInfo& node : backend->Enumerate()) {
        const auto& collections = node.descriptor.collections;
        // A node with an unreadable descriptor still appears once, with usage page and usage left
        // 0; valid is set only when the parser found at least one collection.
        const int count = node.descriptor.valid ? static_cast<int>(collections.size()) : 1;
        for (int i = 0; i < count; ++i) {
            // Only nodes with several collections get the "&colNN" suffix.
            const int collection = count > 1 ? i + 1 : 0;
            HidInterfaceInfo info;
            info.path = JoinCollectionPath(node.path, collection);
            info.vendorId = node.vendorId;
            info.productId = node.productId;
            info.releaseNumber = node.releaseNumber;
            if (node.descriptor.valid) {
                info.usagePage = collections[static_cast<std::size_t>(i)].usagePage;
                info.usage = collections[static_cast<std::size_t>(i)].usage;
            }
            info.interfaceName = BuildInterfaceName(node.vendorId, node.productId,
                                                    node.usbInterface, collection, info.path);
            // The interface number is read back from the built name rather than taken from
            // usbInterface.
            info.interfaceNumber = InterfaceNumberFromName(info.interfaceName);
            list.push_back(std::move(info));
        }
    }
    return list;
}

std::unique_ptr<HidHandle> HidOpen(const std::string& path, bool identifyOnly) {
    HidBackend* backend = CurrentHidBackend();
    if (!backend) {
        gLastOpenError = L"No HID access";
        return nullptr;
    }
    // where.node is what the backend opens; where.collection selects a collection, 0 meaning the
    // node's descriptor-wide lengths.
    const CollectionPath where = SplitCollectionPath(path);
    HidDescriptorInfo descriptor;
    std::string error;
    auto connection = backend->Open(where.node, identifyOnly, descriptor, error);
    if (!connection) {
        gLastOpenError = ToErrorText(error);
        return nullptr;
    }
    // Returning here drops connection, whose destructor closes the node that was just opened.
    if (!descriptor.valid) {
        // Without readable capabilities the interface cannot be used: refuse it.
        gLastOpenError = L"The report descriptor cannot be read";
        return nullptr;
    }
    // Without a collection number the descriptor-wide lengths apply, the longest of each kind over
    // all collections.
    HidCollectionInfo lengths{descriptor.usagePage, descriptor.usage, descriptor.inputReportLength,
                              descriptor.outputReportLength, descriptor.featureReportLength};
    if (where.collection > 0) {
        if (static_cast<std::size_t>(where.collection) > descriptor.collections.size()) {
            gLastOpenError = L"No such collection";
            return nullptr;
        }
        // Collection numbers are 1-based: collection 2 of a node with three picks index 1.
        lengths = descriptor.collections[static_cast<std::size_t>(where.collection) - 1];
    }
    auto handle = std::make_unique<HidHandle>();
    handle->connection = std::move(connection);
    handle->inputReportLength = lengths.inputReportLength;
    handle->outputReportLength = lengths.outputReportLength;
    handle->featureReportLength = lengths.featureReportLength;
    handle->identifyOnly = identifyOnly;
    // The read buffer holds one full input report, id byte included; a length of 0 leaves it
    // empty, and HidReadInput then refuses to read.
    handle->readBuffer.assign(static_cast<std::size_t>(lengths.inputReportLength), 0);
    gLastOpenError.clear();
    return handle;
}

const std::wstring& HidLastOpenError() {
    // The reference stays valid, but its text changes with the next HidOpen.
    return gLastOpenError;
}

void HidClose(std::unique_ptr<HidHandle> handle) {
    // Destroying the connection closes the node; a pending read dies with it.
    handle.reset();
}

int HidGetManufacturerString(HidHandle& handle, std::wstring& out) {
    std::string error;
    // handle must hold a connection, as every handle from HidOpen does.
    if (!handle.connection->GetManufacturer(out, error)) {
        SetError(handle, error);
        return -1;
    }
    return 0;
}

int HidGetProductString(HidHandle& handle, std::wstring& out) {
    std::string error;
    if (!handle.connection->GetProduct(out, error)) {
        SetError(handle, error);
        return -1;
    }
    return 0;
}

int HidSendFeature(HidHandle& handle, const std::uint8_t* data, int length) {
    if (!data || length <= 0) {
        SetError(handle, "Invalid report buffer");
        return -1;
    }
    std::string error;
    const int sent = handle.connection->SendFeature(data, static_cast<std::size_t>(length), error);
    if (sent < 0) {
        SetError(handle, error);
        return -1;
    }
    return length;
}

int HidGetFeature(HidHandle& handle, std::uint8_t* data, int length) {
    if (!data || length <= 0) {
        SetError(handle, "Invalid report buffer");
        return -1;
    }
    std::string error;
    // The backend already returns the byte count after the report id.
    const int got = handle.connection->GetFeature(data, static_cast<std::size_t>(length), error);
    if (got < 0) {
        SetError(handle, error);
        return -1;
    }
    return got;
}

int HidReadInput(HidHandle& handle, std::uint8_t out[64]) {
    if (handle.readBuffer.empty()) {
        SetError(handle, "The interface has no input reports");
        return -1;
    }
    // The kernel queues input reports, so a read that did not deliver within the wait is simply
    // asked again on the next call: that is the pending read.
    handle.readPending = true;
    std::string error;
    const int got = handle.connection->ReadInput(handle.readBuffer.data(), handle.readBuffer.size(),
                                                 kInputWaitMs, error);
    if (got < 0) {
        handle.readPending = false;
        SetError(handle, error);
        return -1;
    }
    // Nothing arrived: readPending stays true and the next call asks again.
    if (got == 0) {
        return 0;
    }
    handle.readPending = false;
    const std::uint8_t* from = handle.readBuffer.data();
    int count = got;
    // Backends hand out reports id first, and id 0 means unnumbered and is stripped: a 9-byte read
    // of 0 plus 8 data bytes copies 8 bytes.
    if (from[0] == 0) {
        ++from;
        --count;
    }
    // Longer reports are cut to 64 bytes; the rest is dropped, not kept for the next call.
    count = std::min(count, kMaxInputCopy);
    std::memcpy(out, from, static_cast<std::size_t>(count));
    return count;
}

}  // namespace vekora
