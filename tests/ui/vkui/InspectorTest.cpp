// The control-tree document for outside tests, and the socket that serves it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "UiFixture.h"
#include "vkui/core/ControlInspector.h"

namespace VKUI::test {
namespace {

// True when part occurs anywhere in doc; the checks match exact JSON fragments, so key order and
// spacing in the snapshot matter.
bool Has(const std::string& doc, const std::string& part) {
    return doc.find(part) != std::string::npos;
}

// The JSON object of the control with this id (empty when absent).
std::string ControlEntry(const std::string& doc, unsigned id) {
    // The trailing comma keeps id 6 from matching the entry of id 60, whose key starts
    // "{\"id\":60,".
    std::string key = "{\"id\":" + std::to_string(id) + ",";
    auto at = doc.find(key);
    if (at == std::string::npos)
        return {};
    // The entry is taken to end at the first '}' after its "selected" field, the last field each
    // control writes; if no "selected" follows, find yields npos and substr takes the rest of the
    // document.
    return doc.substr(at, doc.find('}', doc.find("\"selected\"", at)) - at + 1);
}

TEST_F(UiTest, SnapshotListsWindowsAndTheirVisibleControls) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"检查 \"tree\"", 0x96000000, 0, CRect(100, 50, 500, 350)));
    Probe* ok = dlg.AddProbe(5, CRect(10, 20, 90, 40));
    ok->SetTitle(L"OK");
    Probe* hidden = dlg.AddProbe(6, CRect(10, 50, 90, 70));
    auto* inner = new Probe(hidden, 60, CRect(12, 52, 20, 60));
    hidden->AddControl(inner);
    // The parent is hidden after its child is attached, so the check covers a hidden control
    // dropping its whole subtree.
    hidden->SetVisible(0);
    Probe* box = dlg.AddProbe(7, CRect(100, 100, 300, 200));
    auto* child = new Probe(box, 70, CRect(110, 110, 150, 130));
    child->SetTitle(L"模式\n2");
    child->SetEnabled(0);
    box->AddControl(child);

    std::string doc = ControlInspector::Snapshot();
    EXPECT_TRUE(Has(doc, "\"title\":\"检查 \\\"tree\\\"\"")) << doc;
    EXPECT_TRUE(Has(doc, "\"name\":\"MDialog\""));
    EXPECT_TRUE(Has(doc, "\"rect\":{\"left\":100,\"top\":50,\"right\":500,\"bottom\":350}"));
    std::string five = ControlEntry(doc, 5);
    EXPECT_TRUE(Has(five, "\"parent\":0")) << five;
    EXPECT_TRUE(Has(five, "\"rect\":{\"left\":10,\"top\":20,\"right\":90,\"bottom\":40}"));
    // Screen coordinates add the dialog origin (100, 50), so the rect (10,20,90,40) becomes
    // (110,70,190,90).
    EXPECT_TRUE(Has(five, "\"screen\":{\"left\":110,\"top\":70,\"right\":190,\"bottom\":90}"));
    EXPECT_TRUE(Has(five, "\"text\":\"OK\""));
    EXPECT_TRUE(Has(five, "\"enabled\":true"));
    EXPECT_TRUE(ControlEntry(doc, 6).empty()) << "hidden controls are left out";
    EXPECT_TRUE(ControlEntry(doc, 60).empty()) << "with everything inside them";
    std::string seventy = ControlEntry(doc, 70);
    EXPECT_TRUE(Has(seventy, "\"parent\":7")) << seventy;
    EXPECT_TRUE(Has(seventy, "\"text\":\"模式\\n2\""));
    EXPECT_TRUE(Has(seventy, "\"enabled\":false"));
    // A probe with no check or selection state reports -1 for both.
    EXPECT_TRUE(Has(seventy, "\"checked\":-1,\"selected\":-1"));
}

TEST_F(UiTest, SocketServesTheTreeFromTheEventLoopOnlyWhenAsked) {
    // The pid keeps test processes running side by side from sharing a socket path.
    std::string path = ::testing::TempDir() + "vkui_inspect_" + std::to_string(getpid());
    {
        TestDialog quiet;
        ASSERT_TRUE(quiet.CreateAt());
        // A dialog created before the variable is set must leave no socket file at the path.
        EXPECT_NE(access(path.c_str(), F_OK), 0) << "nothing listens without the variable";
    }
    // The variable is read when the dialog is created; unsetting it right after shows that the
    // server keeps running without it.
    setenv("VEKORA_INSPECT", path.c_str(), 1);
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"served", 0x96000000, 0, CRect(0, 0, 200, 100)));
    dlg.AddProbe(9, CRect(1, 1, 20, 20));
    unsetenv("VEKORA_INSPECT");

    std::atomic<bool> done{false};
    std::string received;
    std::thread client([&] {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            char buf[4096];
            // Reads until the server closes the connection, so received ends up holding the whole
            // document.
            for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
                received.append(buf, static_cast<std::size_t>(n));
        }
        close(fd);
        done = true;
    });
    // Pumps for up to about two seconds, because the reply comes only while the loop is pumped;
    // done ends the loop once the client has its answer or its connect has failed.
    for (int i = 0; i < 2000 && !done; ++i) {
        platform->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    client.join();
    ControlInspector::Stop();
    EXPECT_TRUE(Has(received, "\"title\":\"served\"")) << received;
    EXPECT_FALSE(ControlEntry(received, 9).empty());
    EXPECT_EQ(received.back(), '\n');
    // Stop must remove the socket file as well as close the server.
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "the socket file goes with the server";
}

}  // namespace
}  // namespace VKUI::test
