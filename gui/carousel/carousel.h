#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "common/log/vessmark_log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scoped_connection.h"
#include "engine/ui/rect_transform.h"
#include "gui/carousel/carousel_item.h"
#include "gui/carousel/carousel_layout.h"
#include "gui/carousel/carousel_scroller.h"

namespace Vessmark::Gui {

// Shows a long or endless list of data elements with only as many item views as fill the view
// plus `extraItemsCount` rows: when an end of the content comes into the view, the scroller asks
// for a swap and the carousel moves the first row of views to the end (or the last to the front),
// gives them the next elements and reports how far to shift the content. Item views are made
// only while the items are built (Init, ScrollTo past the live items, a chat insert on a short
// log), never by swaps. The data list is the caller's and must outlive the carousel's use of it.
template <class TData>
class Carousel {
public:
    using Item = ICarouselItem<TData>;
    using Callback = std::function<void()>;

    Carousel(Gui::Scrolling::CarouselScroller& scroller, ICarouselFactory<TData>& itemFactory,
             std::function<void(Item&)> environmentInitializer,
             std::optional<glm::vec2> overrideSwapSize, int extraItemsCount)
        : _scroller(scroller),
          _scrollerDestroying(scroller.OnDestroying([this] { _scrollerGone = true; })),
          _itemFactory(itemFactory),
          _environmentInitializer(std::move(environmentInitializer)),
          _overrideSwapSize(overrideSwapSize),
          // A negative count would never end the extras and build a view for every element.
          _extraItemsCount(std::max(0, extraItemsCount)) {
        const CarouselLayout layout = ReadCarouselLayout(scroller);
        _isHorizontal = layout.isHorizontal;
        _containerSize = layout.containerSize;
        _spacing = layout.spacing;
        _rowMultiplier = layout.rowMultiplier;
    }
    Carousel(const Carousel&) = delete;
    Carousel& operator=(const Carousel&) = delete;
    // Takes the swap handlers it installed back from a scroller that outlives it.
    virtual ~Carousel() {
        if (_handlersInstalled && !_scrollerGone) {
            _scroller.SetSwapHandlers(nullptr, nullptr);
        }
    }

    std::function<void()> swapUpdate;
    std::function<void()> swapEnd;

    void ResetScroller() {
        _scroller.StopMovement();
        _scroller.Content()->SetAnchoredPosition({0.0f, 0.0f});
    }

    void Init(std::vector<TData>* data, bool isReversed, Callback cb = nullptr,
              std::optional<int> idx = std::nullopt) {
        _reverseItems = isReversed;
        auto forward = [this] { return SwapForward(); };
        auto backward = [this] { return SwapBackward(); };
        if (isReversed) {
            _scroller.SetSwapHandlers(backward, forward);
        } else {
            _scroller.SetSwapHandlers(forward, backward);
        }
        _handlersInstalled = true;
        if (data == nullptr) {
            Common::VessmarkLog::LogError("Null argument: data");
            return;
        }
        _data = data;
        if (!_data->empty()) {
            InitItems(idx, std::move(cb), false);
        }
    }

    std::optional<int> GetFirstIndex() const {
        if (_data == nullptr || _data->empty() || _items.empty()) {
            return std::nullopt;
        }
        const int index = IndexOf(_items.front()->Data());
        return index < 0 ? std::nullopt : std::optional<int>(index);
    }

    void ReplaceData(const TData& oldData, const TData& newData) {
        if (_data != nullptr) {
            const auto it = std::find(_data->begin(), _data->end(), oldData);
            if (it != _data->end()) {
                *it = newData;
            }
        }
        if (Item* item = FindLive(oldData)) {
            item->Init(newData);
        }
    }

    // The rectangle of the item that shows `data` once scrolled to, or null when the element is
    // not in the data.
    engine::ui::RectTransform* ScrollTo(const TData& data, Callback cb = nullptr) {
        if (Item* live = FindLive(data)) {
            _scroller.ScrollTo(&live->Rect(), std::move(cb));
            return &live->Rect();
        }
        const int k = IndexOf(data);
        if (k < 0) {
            return nullptr;
        }
        ClearItems();
        InitItems(k, std::move(cb), false);
        Item* shown = FindLive((*_data)[static_cast<std::size_t>(k)]);
        return shown != nullptr ? &shown->Rect() : nullptr;
    }

    void Clear() {
        _scroller.SetSwapHandlers(nullptr, nullptr);
        _handlersInstalled = false;
        ClearItems();
    }

    void UpdateCurrentItems() {
        for (Item* item : _items) {
            const TData data = item->Data();
            item->Clear();
            item->Init(data);
        }
    }

    void UpdateItem(const TData& itemData) {
        if (Item* item = FindLive(itemData)) {
            item->Clear();
            item->Init(itemData);
        }
    }

    int LiveItemCount() const { return static_cast<int>(_items.size()); }
    int SpareItemCount() const { return static_cast<int>(_extraItems.size()); }
    int RowMultiplier() const { return _rowMultiplier; }
    // The live items' elements, first to last.
    std::vector<TData> LiveData() const {
        std::vector<TData> shown;
        for (const Item* item : _items) {
            shown.push_back(item->Data());
        }
        return shown;
    }

    // Wraps an index into the data: 0 for 0, negative indices from the end. -1 over empty data.
    int GetIndex(int i) const {
        const int count = DataCount();
        if (count == 0) {
            return -1;
        }
        if (i == 0) {
            return 0;
        }
        const int wrapped = i % count;
        return wrapped < 0 ? wrapped + count : wrapped;
    }

    // The live items' extent along the axis: one item per row plus the spacing between rows.
    float CalcSize() const {
        const int r = _rowMultiplier;
        float size = 0.0f;
        int position = 0;
        for (Item* item : _items) {
            if (position % r == 0) {
                size += GetSize(item->Rect());
            }
            ++position;
        }
        const int rows = (LiveItemCount() + r - 1) / r;
        if (rows >= 2) {
            size += _spacing * static_cast<float>(rows - 1);
        }
        return size;
    }

    bool ScrollVolumeFilled() const {
        return CalcSize() >= _containerSize &&
               (_rowMultiplier < 2 || LiveItemCount() % _rowMultiplier == 0);
    }

    // Called by the scroller when the content's far end has come into the view.
    std::optional<glm::vec2> SwapForward() {
        if (_items.empty() || DataCount() == 0) {
            return std::nullopt;
        }
        const int a = IndexOf(_items.back()->Data());
        if (!Looped() && a == DataCount() - 1) {
            Raise(swapUpdate);
            Raise(swapEnd);
            return std::nullopt;
        }
        std::vector<Item*> moved;
        glm::vec2 size(0.0f);
        for (int j = 0; j < _rowMultiplier && !_items.empty(); ++j) {
            Item* item = _items.front();
            if (j == 0) {
                size = _overrideSwapSize.value_or(item->Rect().Size());
            }
            _items.pop_front();
            item->Clear();
            moved.push_back(item);
        }
        for (int j = 0; j < static_cast<int>(moved.size()); ++j) {
            Item* item = moved[static_cast<std::size_t>(j)];
            PlaceAtEnd(*item);
            if (Looped() || a + j < DataCount() - 1) {
                _items.push_back(item);
                item->Init(At(a + j + 1));
            } else {
                Hide(*item);
            }
        }
        Raise(swapUpdate);
        return size + glm::vec2(_spacing);
    }

    // Called by the scroller when the content's near end has come into the view.
    virtual std::optional<glm::vec2> SwapBackward() {
        if (_items.empty() || DataCount() == 0) {
            return std::nullopt;
        }
        const int a = IndexOf(_items.front()->Data());
        if (a <= 0 && !Looped()) {
            Raise(swapUpdate);
            return std::nullopt;
        }
        glm::vec2 size(0.0f);
        const std::vector<Item*> collected = CollectForFront(size);
        for (int j = 0; j < static_cast<int>(collected.size()); ++j) {
            Item* item = collected[static_cast<std::size_t>(j)];
            PlaceAtFront(*item);
            if (a - j > 0 || Looped()) {
                Show(*item, At(a - j - 1));
                if (j == 0) {
                    size = _overrideSwapSize.value_or(item->Rect().Size());
                }
            } else {
                Hide(*item);
            }
        }
        Raise(swapUpdate);
        return size + glm::vec2(_spacing);
    }

protected:
    bool Looped() const { return _scroller.Looped(); }
    int DataCount() const { return _data == nullptr ? 0 : static_cast<int>(_data->size()); }
    const TData& At(int index) const { return (*_data)[static_cast<std::size_t>(GetIndex(index))]; }
    int IndexOf(const TData& element) const {
        if (_data == nullptr) {
            return -1;
        }
        const auto it = std::find(_data->begin(), _data->end(), element);
        return it == _data->end() ? -1 : static_cast<int>(std::distance(_data->begin(), it));
    }
    Item* FindLive(const TData& element) const {
        for (Item* item : _items) {
            if (item->Data() == element) {
                return item;
            }
        }
        return nullptr;
    }
    float GetSize(engine::ui::RectTransform& rect) const {
        return _isHorizontal ? rect.GetRect().Width() : rect.GetRect().Height();
    }
    static void Raise(const std::function<void()>& event) {
        if (event) {
            event();
        }
    }

    // r items for the front: spares first, then live items taken off the end and cleared. The
    // size is that of the first one collected (or the override).
    std::vector<Item*> CollectForFront(glm::vec2& size) {
        std::vector<Item*> collected;
        for (int j = 0; j < _rowMultiplier; ++j) {
            Item* item = nullptr;
            if (!_extraItems.empty()) {
                item = _extraItems.back();
                _extraItems.pop_back();
            } else if (!_items.empty()) {
                item = _items.back();
                _items.pop_back();
                item->Clear();
            } else {
                break;
            }
            if (j == 0) {
                size = _overrideSwapSize.value_or(item->Rect().Size());
            }
            collected.push_back(item);
        }
        return collected;
    }

    void PlaceAtFront(Item& item) const {
        if (_reverseItems) {
            item.Rect().Owner().SetAsLastSibling();
        } else {
            item.Rect().Owner().SetAsFirstSibling();
        }
    }
    void PlaceAtEnd(Item& item) const {
        if (_reverseItems) {
            item.Rect().Owner().SetAsFirstSibling();
        } else {
            item.Rect().Owner().SetAsLastSibling();
        }
    }
    void Show(Item& item, const TData& data) {
        item.Rect().Owner().SetActive(true);
        _items.push_front(&item);
        item.Init(data);
    }
    void Hide(Item& item) {
        item.Rect().Owner().SetActive(false);
        _extraItems.push_back(&item);
    }

    void InitItems(std::optional<int> initialIndx, Callback cb, bool specialInit) {
        const int count = DataCount();
        const int r = _rowMultiplier;
        int b = initialIndx.value_or(0);
        bool frontSide = true;
        int s = 0;
        bool backward = false;
        while (true) {
            const bool counted = ScrollVolumeFilled() ? !(Looped() && frontSide && s == 0) : s > 0;
            if (counted) {
                if (s == _extraItemsCount * r) {
                    break;
                }
                ++s;
            }
            bool spare = false;
            if (!Looped() && b >= count) {
                if (s == 0 && LiveItemCount() < b) {
                    backward = true;
                    b = initialIndx.value_or(0) - 1;
                } else if (s == 0) {
                    break;
                } else {
                    spare = true;
                }
            }
            if (backward && b < 0) {
                break;
            }
            Item* item = _itemFactory.Create(*_scroller.Content());
            if (_environmentInitializer) {
                _environmentInitializer(*item);
            }
            if (spare) {
                Hide(*item);
                continue;
            }
            const bool toFront = (Looped() && frontSide) || backward || specialInit;
            item->Init(At(Looped() && frontSide ? -b : b));
            if (toFront) {
                _items.push_front(item);
                PlaceAtFront(*item);
            } else {
                _items.push_back(item);
                PlaceAtEnd(*item);
            }
            if (LiveItemCount() == count) {
                break;
            }
            if (backward) {
                --b;
            } else if (!(Looped() && !frontSide)) {
                ++b;
            }
            frontSide = !frontSide;
        }
        if (initialIndx && !specialInit && *initialIndx >= 0 && *initialIndx < count) {
            if (Item* target = FindLive((*_data)[static_cast<std::size_t>(*initialIndx)])) {
                _scroller.ScrollTo(&target->Rect(), std::move(cb));
            }
        }
    }

    void ClearItems() {
        _scroller.Clear();
        for (Item* item : _items) {
            item->Dispose();
        }
        _items.clear();
        _extraItems.clear();
    }

    Gui::Scrolling::CarouselScroller& _scroller;
    // Told when the scroller is destroyed, which a handle could not tell once the Runtime is gone.
    engine::ScopedConnection _scrollerDestroying;
    bool _scrollerGone = false;
    bool _handlersInstalled = false;
    ICarouselFactory<TData>& _itemFactory;
    std::function<void(Item&)> _environmentInitializer;
    std::vector<TData>* _data = nullptr;
    std::list<Item*> _items;
    std::vector<Item*> _extraItems;
    float _containerSize = 0.0f;
    float _spacing = 0.0f;
    int _rowMultiplier = 1;
    bool _isHorizontal = false;
    bool _reverseItems = false;
    std::optional<glm::vec2> _overrideSwapSize;
    int _extraItemsCount = 0;
};

}  // namespace Vessmark::Gui
