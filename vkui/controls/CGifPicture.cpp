/*
 * Animates a picture from decoded GIF frames (gif_) or from a horizontal strip held by the
 * MPicture base; index_ serves both. SetImage chooses the source by file extension. Arm restarts
 * one control timer whose period is the current frame's delay, and OnControlTimer advances a frame
 * and re-arms only when the delay changes. InitControl arms the timer once a manager exists, so a
 * run state set earlier takes effect then. The destructor kills this control's timers.
 */
#include "vkui/controls/CGifPicture.h"

#include <cwctype>
#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CGifPicture", [](const ControlArgs& a) -> MControl* {
    return new CGifPicture(a.parent, a.id, a.rect, a.p1, a.p2);
});
constexpr unsigned kFrameTimer = 1;

// Matches the last four characters regardless of case; names shorter than four characters are not
// GIFs.
bool EndsWithGif(const CString& path) {
    if (path.size() < 4)
        return false;
    CString tail = path.substr(path.size() - 4);
    for (auto& c : tail)
        c = static_cast<wchar_t>(towlower(c));
    return tail == L".gif";
}
}  // namespace

CGifPicture::CGifPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPicture(parent, id, rect, visible, enabled) {
    mode_ = ShowStretch;
}

CGifPicture::~CGifPicture() {
    if (manager_)
        manager_->KillTimer(this);
}

void CGifPicture::InitControl(PaintManager* manager) {
    MPicture::InitControl(manager);
    if (run_)
        Arm();
}

int CGifPicture::SetImage(const wchar_t* path, int frames) {
    // Old GIF frames are cleared before either kind loads, because GetFrameCount and RenderControl
    // prefer gif_ over a strip.
    index_ = 0;
    gif_.clear();
    if (path && EndsWithGif(path)) {
        gif_ = DecodeGifFile(Manager::SkinPath(path));
        imagePath_ = path;
        UpdateControl(1, 0);
        // Returns 0 when decoding gives no frames; the path is recorded either way.
        return gif_.empty() ? 0 : 1;
    }
    return MControlFont::SetImage(path, frames);
}

int CGifPicture::GetFrameCount() const {
    if (!gif_.empty())
        return static_cast<int>(gif_.size());
    // A strip counts frames only once its image has loaded.
    return image_ ? frames_ : 0;
}

int CGifPicture::GetFrameDelay(int index) const {
    if (index >= 0 && index < static_cast<int>(gif_.size()))
        return gif_[index].delayMs;
    // Strip frames, and indices outside the GIF, all use the one stripDelay_.
    return stripDelay_;
}

void CGifPicture::Arm() {
    if (!manager_)
        return;
    manager_->KillTimer(this, kFrameTimer);
    // The old timer is killed first so repeated calls leave only one. A single frame gets no
    // timer.
    if (run_ && GetFrameCount() > 1)
        manager_->SetTimer(this, kFrameTimer, static_cast<unsigned>(GetFrameDelay(index_)));
}

void CGifPicture::SetRunState(int run) {
    run_ = run ? 1 : 0;
    if (run_)
        Arm();
    else if (manager_)
        manager_->KillTimer(this, kFrameTimer);
}

void CGifPicture::ActiveNextFrame() {
    int n = GetFrameCount();
    if (n <= 1)
        return;
    // Wraps around: with 3 frames, index 2 goes to 0.
    index_ = (index_ + 1) % n;
    UpdateControl(1, 0);
}

int CGifPicture::OnControlTimer() {
    if (!run_)
        return 0;
    int before = GetFrameDelay(index_);
    ActiveNextFrame();
    // Frames of a GIF keep their own times: re-arm when the next one differs.
    if (GetFrameDelay(index_) != before)
        Arm();
    return 1;
}

void CGifPicture::DrawControl(HDC& hdc, CRect clip) {
    // Nothing is drawn until there is at least one frame.
    if (GetFrameCount() > 0)
        DrawThroughCache(hdc, clip);
}

void CGifPicture::RenderControl(HDC& hdc, CRect rect) {
    if (!gif_.empty()) {
        const Image* img = gif_[index_].image.get();
        MRender::DrawImage(hdc, img, rect, 0, 0, img->Width(), img->Height());
        return;
    }
    if (image_ && imageWidth_ > 0)
        MRender::DrawImage(hdc, image_.get(), rect, index_ * imageWidth_, 0, imageWidth_,
                           imageHeight_);
}

}  // namespace VKUI
