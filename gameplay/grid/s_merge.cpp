/*
 * Carries a drag from its source cell to a drop and keeps each cell's view, record and save in
 * step with its level. cellFrom holds the source from BeginDrag to EndDrag and is shared by the
 * cells, so one drag runs at a time. A move or merge just writes types and levels;
 * OnCellLevelChanged, subscribed to each cell's Level, does the rebuilding. The drop has to come
 * before EndDrag, because isDropped tells the end whether the drop has settled the dragged view or
 * it must go home.
 */
#include "gameplay/grid/s_merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/sound/feedback_facades.h"
#include "common/managers/managers.h"
#include "common/u/u.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_item.h"
#include "gameplay/grid/m_grid_helper.h"
#include "gameplay/grid/merge_rule.h"

using Vessmark::Common::Managers;

namespace {

// The size for the word "max", not an upper limit on sizes.
constexpr int kMaxFontSize = 16;
constexpr int kLevelFontSize = 36;

}  // namespace

engine::Task<> SMerge::OnSystemEnable() {
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    engine::Ref<MConfig> config = co_await Managers::ResolveAsync<MConfig>();
    if (config) {
        _nCore = config->Core();
        _itemVisualConfig = config->ItemVisualConfig();
    }
    gridHelper = co_await Managers::ResolveAsync<MGridHelper>();
}

// Needs SGrid to have attached the grid to the current level; a cell that registers earlier gets
// no handlers and an error is logged.
void SMerge::OnComponentRegistered(CCell& cell) {
    lvl = _mWorld ? _mWorld->CurrentLevel.Value() : nullptr;
    grid = lvl ? lvl->grid : nullptr;
    if (!grid || !_data || !_game || !gridHelper) {
        OwningRuntime().Log().Error(
            "[SMerge] A cell registered before its grid or without the managers it needs");
        return;
    }
    CCell* subject = &cell;
    // Clearing _roundDisposables stops new drags from this cell, while the drop and the end, held
    // by the lifetime list, still reach a drag under way.
    cell.BeginDrag.Subscribe([this, subject](auto) { HandleStart(*subject); })
        .AddTo(cell._roundDisposables);
    cell.OnDrop
        .Subscribe([this, subject](const engine::ui::PointerEventData&) {
            HandleEnd(*subject);
            if (grid) {
                grid->isDropped = true;
            }
            OwningRuntime().Log().Log("<b><color=#b5f719>[CSMerge]</color></b> OnDrop++++");
        })
        .AddTo(cell.LifetimeDisposables);
    cell.EndDrag.Subscribe([this](auto) { OnCellEndDrag(); }).AddTo(cell.LifetimeDisposables);
    cell.Level.Subscribe([this, subject](int level) { OnCellLevelChanged(*subject, level); })
        .AddTo(cell.LifetimeDisposables);
    _game->GameplayEnded.Subscribe([this, subject](bool) { ItemReturn(subject); })
        .AddTo(cell.LifetimeDisposables);
}

void SMerge::HandleStart(CCell& cell) {
    cellFrom = &cell;
    gridHelper->HighlightCellsOn(cell);
}

void SMerge::HandleEnd(CCell& target) {
    OwningRuntime().Log().Format(engine::LogType::Log,
                                 "<b><color=#b5f719>[HandleEnd]</color></b> cellFrom {0}",
                                 cellFrom ? cellFrom->Owner().Name() : std::string("null"));
    CCell* from = cellFrom.Get();
    if (from == nullptr) {
        return;
    }
    switch (DecideDrop({from->type, from->Level.Value()}, {target.type, target.Level.Value()},
                       from == &target, HighestLevel(target.type))) {
        case DropOutcome::Move:
            ItemToEmpty(target);
            break;
        case DropOutcome::Return:
            ItemReturn(&target);
            break;
        case DropOutcome::Merge:
            ItemMerge(target);
            break;
    }
}

// The target takes the type before the level, whose handler reads it, and both are copied before
// ResetStartCell wipes the source.
void SMerge::ItemToEmpty(CCell& target) {
    target.type = cellFrom->type;
    target.Level = cellFrom->Level.Value();
    ResetStartCell();
    if (grid) {
        grid->ItemMoved.Execute(&target);
    }
    OwningRuntime().Log().Log("<b><color=#b5f719>[MoveToEmpty]</color></b> ");
}

// Two items of level 3 leave one of level 4 in the target and an empty source; the type is equal
// already and stays.
void SMerge::ItemMerge(CCell& target) {
    target.Level = target.Level.Value() + 1;
    ResetStartCell();
    if (grid) {
        grid->ItemMerged.Execute();
    }
    OwningRuntime().Log().Log("<b><color=#b5f719>[ItemMerge]</color></b> ");
    Vibrations::PlayVibration(VibrationsTypes::UIButtonClick);
}

// The target is only tested for null: the view goes back to the source cell, whichever cell was
// hit. Outside a drag this does nothing, so each cell can call it when gameplay ends.
void SMerge::ItemReturn(CCell* target) {
    if (target == nullptr || !cellFrom || !cellFrom->container) {
        return;
    }
    OwningRuntime().Log().Log("<b><color=#b5f719>[ItemReturn]</color></b> ");
    SetPosCurItem(*cellFrom->container);
}

// Writing 0 runs OnCellLevelChanged, which empties the source's container and removes its record.
// The dragged view was moved to the grid's drag container at the drag start, so it lasts until
// ResetCurItem.
void SMerge::ResetStartCell() {
    if (CCell* from = cellFrom.Get()) {
        from->Level = 0;
        from->type = EWeaponType::none;
    }
}

// Destroys what is left in the drag container: after a move or merge that is the old view, which
// the target's new one has replaced. A returned view is already back under its cell and is not
// touched.
void SMerge::ResetCurItem() {
    if (!grid) {
        return;
    }
    grid->CurItem = nullptr;
    U::DestroyAllChildren(grid->dragDropContainer.Get());
}

void SMerge::SetPosCurItem(engine::ui::RectTransform& parent) {
    if (!grid || !grid->CurItem || !grid->CurItem->tr) {
        return;
    }
    OwningRuntime().Log().Format(engine::LogType::Log,
                                 "<b><color=#b5f719>[SetPosCurItem]</color></b> {0}",
                                 grid->CurItem->Owner().Name());
    engine::ui::RectTransform& view = *grid->CurItem->tr;
    view.SetParent(&parent, true);
    view.SetAnchoredPosition(parent.AnchoredPosition());
}

// Ray casts and highlights are reset however the drag ended. After a drop on a cell the flag and
// the leftover view are cleared; a release elsewhere takes the view back to its cell. cellFrom is
// cleared last, since the return needs it.
void SMerge::OnCellEndDrag() {
    if (!grid) {
        return;
    }
    grid->BlockRaycast.Execute(true);
    gridHelper->HighlightCellsOff();
    if (grid->isDropped) {
        grid->isDropped = false;
        ResetCurItem();
    } else if (cellFrom && cellFrom->container) {
        SetPosCurItem(*cellFrom->container);
    }
    cellFrom = nullptr;
    OwningRuntime().Log().Log("<b><color=#b5f719>[CSMerge]</color></b> EndDrag++++");
}

// The old view goes first, then the cell is recorded, then the new view is built. Recording before
// ItemSpawned lets SGrid count the item against an up-to-date number of records. Level 0 means
// empty, so the cell gets its default colour and loses its record instead.
void SMerge::OnCellLevelChanged(CCell& cell, int level) {
    ClearCell(cell);
    if (level != 0) {
        Record(cell);
        if (CItem* item = InstNewItem(cell, level)) {
            InitNewItem(cell, *item);
            AnimOnChangeLevel(*item);
            if (grid) {
                grid->ItemSpawned.Execute(item);
            }
        }
        OwningRuntime().Log().Format(engine::LogType::Log,
                                     "<b><color=#b5f719>[Level UP!]</color></b> {0}", level);
    } else {
        gridHelper->SetBgDefaultColor(cell);
        Unrecord(cell);
    }
    gridHelper->UpdateFreeCells();
    gridHelper->SaveGrid();
}

// Removing before adding keeps one record per cell id. A changed cell moves to the end of the
// list, so the list's order is not that of the cells.
void SMerge::Record(const CCell& cell) {
    Unrecord(cell);
    _data->CellData.push_back(CellData{cell.id, cell.Level.Value(), cell.type});
}

void SMerge::Unrecord(const CCell& cell) {
    auto& records = _data->CellData;
    auto found = std::find_if(records.begin(), records.end(),
                              [&cell](const CellData& record) { return record.id == cell.id; });
    if (found != records.end()) {
        records.erase(found);
    }
}

void SMerge::ClearCell(CCell& cell) {
    U::DestroyAllChildren(cell.container.Get());
    cell.item = nullptr;
}

int SMerge::HighestLevel(EWeaponType type) const {
    if (_itemVisualConfig == nullptr) {
        return 0;
    }
    const auto& list =
        type == EWeaponType::melee ? _itemVisualConfig->meleeItems : _itemVisualConfig->rangedItems;
    return static_cast<int>(list.size());
}

// Returns null when no view can be made; the cell keeps its level and record all the same. Level 1
// uses entry 0 of the list.
CItem* SMerge::InstNewItem(CCell& cell, int level) {
    engine::Logger& log = OwningRuntime().Log();
    if (_itemVisualConfig == nullptr || !cell.container || level < 1 ||
        level > HighestLevel(cell.type)) {
        log.Format(engine::LogType::Error,
                   "[SMerge] No item view for level {0} of cell {1}; the cell shows none", level,
                   cell.id);
        return nullptr;
    }
    const auto& list = cell.type == EWeaponType::melee ? _itemVisualConfig->meleeItems
                                                       : _itemVisualConfig->rangedItems;
    engine::Template* view = list[static_cast<std::size_t>(level - 1)].FindTemplate();
    if (view == nullptr) {
        return nullptr;
    }
    engine::SceneObject& made = OwningRuntime().Instantiate(view->Root(), &cell.container->Owner());
    CItem* item = made.GetComponent<CItem>();
    if (item == nullptr) {
        log.Format(engine::LogType::Error, "[SMerge] The item view {0} has no item component",
                   made.Name());
        OwningRuntime().Destroy(made);
    }
    return item;
}

void SMerge::InitNewItem(CCell& cell, CItem& item) {
    item.Cell = &cell;
    cell.item = &item;
    SetText(cell, item);
    if (_nCore != nullptr && cell.dropBgImage) {
        const auto& colors =
            cell.type == EWeaponType::melee ? _nCore->UiMeleeBgColor : _nCore->UiRangeBgColor;
        const auto index = static_cast<std::size_t>(cell.Level.Value() - 1);
        // With 5 colours, level 6 gives index 5 and the background keeps the colour it has.
        if (index < colors.size()) {
            cell.dropBgImage->SetColor(colors[index]);
        }
    }
    if (item.tr) {
        item.tr->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void SMerge::SetText(const CCell& cell, CItem& item) const {
    if (!item.levelText) {
        return;
    }
    if (IsCellMaxLvl(cell)) {
        item.levelText->SetText("max");
        item.levelText->SetFontSize(kMaxFontSize);
    } else {
        item.levelText->SetText(fmt::format("{0}", cell.Level.Value()));
        item.levelText->SetFontSize(kLevelFontSize);
    }
}

// With 10 views in the list, level 10 shows "max" and level 9 shows its number.
bool SMerge::IsCellMaxLvl(const CCell& cell) const {
    return cell.Level.Value() == HighestLevel(cell.type);
}

void SMerge::AnimOnChangeLevel(CItem& item) {
    if (!item.tr) {
        return;
    }
    U::Tweens::KillTweens({item.scaleSeq});
    namespace tw = engine::tween;
    // The view drops to half size at once and grows back in 0.25 s, a little past full size on the
    // way. The sequence is tied to the view's object, since the next level change destroys it.
    item.scaleSeq = tw::MakeSequence(OwningRuntime())
                        .Then(tw::ScaleTo(*item.tr, 0.5f, 0.0f).WithEase(tw::Ease::Linear))
                        .Then(tw::ScaleTo(*item.tr, 1.0f, 0.25f).WithEase(tw::Ease::OutBack))
                        .TiedTo(item.Owner());
}
