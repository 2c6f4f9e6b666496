/*
 * Holds picture strips as entries of an image plus a frame count. Add loads each strip through the
 * manager's image cache, or straight from the skin folder when there is no manager. Every accessor
 * bound-checks the index and returns an empty, zero or null result for a bad one.
 */
#include "vkui/controls/MImageList.h"

#include <algorithm>

#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

int MImageList::Add(const wchar_t* path, int frames) {
    if (!path || !*path)
        return -1;
    // A frame count below 1 becomes 1.
    frames = std::max(1, frames);
    std::shared_ptr<Image> image;
    if (manager_) {
        if (ImgResInfo* info = manager_->AddImgResInfo(path, frames)) {
            image = info->image;
            // The cache's frame count replaces the requested one.
            frames = info->frameCount;
        }
    } else {
        image = Image::FromFile(Manager::SkinPath(path));
    }
    if (!image)
        return -1;
    entries_.push_back({image, frames});
    // Indices are positions. Remove shifts every later entry down by one, so stored indices past
    // the removed entry change.
    return GetCount() - 1;
}

bool MImageList::Remove(int index) {
    if (index < 0 || index >= GetCount())
        return false;
    entries_.erase(entries_.begin() + index);
    return true;
}

CSize MImageList::GetImageSize(int index) const {
    if (index < 0 || index >= GetCount())
        return {};
    const Entry& e = entries_[index];
    // Integer division: a 100-pixel-wide strip with 3 frames gives 33-pixel frames.
    return {e.image->Width() / e.frames, e.image->Height()};
}

int MImageList::GetFrameCount(int index) const {
    return index >= 0 && index < GetCount() ? entries_[index].frames : 0;
}

const Image* MImageList::GetImage(int index) const {
    return index >= 0 && index < GetCount() ? entries_[index].image.get() : nullptr;
}

bool MImageList::Draw(HDC dc, int index, const CRect& rect, int frame) const {
    if (index < 0 || index >= GetCount())
        return false;
    const Entry& e = entries_[index];
    CSize size = GetImageSize(index);
    // Out-of-range frames are clamped. Frame 5 of a 3-frame entry draws frame 2, and a negative
    // frame draws frame 0.
    frame = std::clamp(frame, 0, e.frames - 1);
    MRender::DrawImage(dc, e.image.get(), rect, frame * size.cx, 0, size.cx, size.cy);
    return true;
}

}  // namespace VKUI
