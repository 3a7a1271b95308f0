#pragma once

#include "engine/ui/layout_group.h"
#include "gui/carousel/carousel.h"

namespace Vessmark::Gui {

// A carousel for chat logs: the newest message is inserted at the front, and messages of
// different heights keep the view steady when they are swapped in at the front.
template <class TData>
class ChatCarousel final : public Carousel<TData> {
    using Base = Carousel<TData>;
    using typename Base::Item;

public:
    using Base::Base;

    void InsertNewMessage(const TData& itemData) {
        if (this->_data == nullptr) {
            return;
        }
        const float measured = this->CalcSize();
        this->_data->insert(this->_data->begin(), itemData);
        if (this->_containerSize > measured - static_cast<float>(_extraItemWidth)) {
            this->InitItems(0, nullptr, true);
            return;
        }
        if (this->_items.empty() ||
            this->LiveItemCount() < this->IndexOf(this->_items.back()->Data())) {
            return;
        }
        // Every live item shows its predecessor, the new message the first; nothing when the
        // first item's element is not found past the front or the run would leave the data.
        const int d = this->IndexOf(this->_items.front()->Data());
        if (d <= 0 || d - 1 + this->LiveItemCount() > this->DataCount()) {
            return;
        }
        int index = d - 1;
        for (Item* item : this->_items) {
            item->Init((*this->_data)[static_cast<std::size_t>(index++)]);
        }
    }

    void UpdateData(const TData& oldData, const TData& newData) {
        if (this->_data == nullptr) {
            return;
        }
        const auto it = std::find(this->_data->begin(), this->_data->end(), oldData);
        if (it == this->_data->end()) {
            return;
        }
        *it = newData;
        if (Item* item = this->FindLive(oldData)) {
            item->Init(newData);
        }
    }

    void UpdateDataHistory(std::vector<TData>* newData) { this->_data = newData; }

    // The first live item's element, or no value without live items.
    std::optional<TData> GetFirstVisibleElement() const {
        if (this->_items.empty()) {
            return std::nullopt;
        }
        return this->_items.front()->Data();
    }

    void SkipItem() { this->SwapForward(); }

    std::optional<glm::vec2> SwapBackward() override {
        if (this->_items.empty() || this->DataCount() == 0) {
            return std::nullopt;
        }
        const int a = this->IndexOf(this->_items.front()->Data());
        if (a <= 0 && !this->Looped()) {
            Base::Raise(this->swapUpdate);
            return std::nullopt;
        }
        glm::vec2 size(0.0f);
        const std::vector<Item*> collected = this->CollectForFront(size);
        float collectedMinHeight = 0.0f;
        for (Item* item : collected) {
            collectedMinHeight = MinHeight(*item);
        }
        float placedMinHeight = 0.0f;
        for (int j = 0; j < static_cast<int>(collected.size()); ++j) {
            Item* item = collected[static_cast<std::size_t>(j)];
            this->PlaceAtFront(*item);
            if (a - j > 0 || this->Looped()) {
                this->Show(*item, this->At(a - j - 1));
                placedMinHeight = MinHeight(*item);
            } else {
                this->Hide(*item);
            }
        }
        Base::Raise(this->swapUpdate);
        engine::ui::RectTransform* content = this->_scroller.Content();
        content->SetAnchoredPosition(content->AnchoredPosition() +
                                     glm::vec2(0.0f, collectedMinHeight - placedMinHeight));
        return size + glm::vec2(this->_spacing);
    }

private:
    static float MinHeight(Item& item) {
        const auto* element =
            item.Rect().Owner().template GetComponent<engine::ui::LayoutElement>();
        return element != nullptr ? element->MinHeight() : 0.0f;
    }

    int _extraItemWidth = 400;
};

}  // namespace Vessmark::Gui
