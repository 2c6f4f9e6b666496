// A list of pictures for lists and menus to draw from: each entry is a picture strip loaded
// through a window's image cache (or from the skin folder directly when no manager is
// given), split into equal frames. Not a control; lists keep one (SetImageList).
#pragma once

#include <memory>
#include <vector>

#include "vkui/core/DC.h"
#include "vkui/core/Image.h"
#include "vkui/platform/Types.h"

namespace VKUI {

class PaintManager;

class MImageList {
public:
    explicit MImageList(PaintManager* manager = nullptr) : manager_(manager) {}

    // Returns the new entry's index, or -1 when the picture cannot be loaded.
    int Add(const wchar_t* path, int frames = 1);
    bool Remove(int index);
    void Clear() { entries_.clear(); }
    int GetCount() const { return static_cast<int>(entries_.size()); }
    // The size of one frame of an entry ({0, 0} for a bad index).
    CSize GetImageSize(int index) const;
    int GetFrameCount(int index) const;
    const Image* GetImage(int index) const;
    // Draws frame `frame` of entry `index` stretched into rect; false for a bad index.
    bool Draw(HDC dc, int index, const CRect& rect, int frame = 0) const;

private:
    struct Entry {
        std::shared_ptr<Image> image;
        int frames = 1;
    };
    PaintManager* manager_;
    std::vector<Entry> entries_;
};

}  // namespace VKUI
