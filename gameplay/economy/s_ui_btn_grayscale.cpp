/*
 * Switches the sprites and price material of a buy button whenever its active flag emits a value.
 * Enabling the system fetches the look asset; registering a button subscribes to its flag, and
 * each value picks a set of asset references by type and flag and applies their paths to the parts
 * the button has.
 */
#include "gameplay/economy/s_ui_btn_grayscale.h"

#include <stdexcept>
#include <string>

#include "app/config/m_config.h"
#include "common/managers/managers.h"

using Vessmark::Common::Managers;

namespace {

// Pointers into the look configuration, not copies, so a Look must not outlive it. A null member
// means no asset for that part.
struct Look {
    const AssetReference* main = nullptr;
    const AssetReference* icon = nullptr;
    const AssetReference* coin = nullptr;
    const AssetReference* price = nullptr;
};

// Both types share one grey price material, while the coloured ones differ.
Look LookFor(EBtnType type, bool active, const GameScreenIconsGrayscaleConfig& c) {
    switch (type) {
        case EBtnType::melee:
            return active ? Look{&c.btnMeleeColored, &c.iconMeleeColored, &c.coinMeleeColored,
                                 &c.priceMeleeColored}
                          : Look{&c.btnMeleeGrayscale, &c.iconMeleeGrayscale, &c.coinMeleeGrayscale,
                                 &c.priceGrayscale};
        case EBtnType::range:
            return active ? Look{&c.btnRangeColored, &c.iconRangeColored, &c.coinRangeColored,
                                 &c.priceRangeColored}
                          : Look{&c.btnRangeGrayscale, &c.iconRangeGrayscale, &c.coinRangeGrayscale,
                                 &c.priceGrayscale};
        case EBtnType::fight:
        case EBtnType::all:
            return Look{};
    }
    // Reached only by a value that matches no enumerator handled above.
    throw std::out_of_range("type");
}

std::string PathOf(const AssetReference* reference) {
    return reference == nullptr ? std::string() : reference->path;
}

}  // namespace

void SUiBtnGrayscale::ApplyLook(CUiBtnGrayscale& button, bool active,
                                const GameScreenIconsGrayscaleConfig& look) {
    // Chosen before any part is touched, so a type that throws leaves the button as it was.
    const Look chosen = LookFor(button.type, active, look);
    if (button.btnMain) {
        button.btnMain->SetSprite(PathOf(chosen.main));
    }
    if (button.btnIcon) {
        button.btnIcon->SetSprite(PathOf(chosen.icon));
    }
    if (button.btnCoinIcon) {
        button.btnCoinIcon->SetSprite(PathOf(chosen.coin));
    }
    if (button.priceTxt) {
        button.priceTxt->SetFontMaterial(PathOf(chosen.price));
    }
}

engine::Task<> SUiBtnGrayscale::OnSystemEnable() {
    engine::Ref<MConfig> config = co_await Managers::ResolveAsync<MConfig>();
    gsCfg = config ? config->GrayscaleConfig() : nullptr;
    if (gsCfg == nullptr) {
        OwningRuntime().Log().Error("[SUiBtnGrayscale] There is no buy-button look asset");
    }
}

void SUiBtnGrayscale::OnComponentRegistered(CUiBtnGrayscale& button) {
    // Without the asset no subscription is made, and the button keeps the look it already has.
    if (gsCfg == nullptr) {
        return;
    }
    GameScreenIconsGrayscaleConfig* look = gsCfg;
    // The handler holds the button by reference, so the subscription is tied to the button's own
    // lifetime.
    button.isActive.Subscribe([&button, look](bool active) { ApplyLook(button, active, *look); })
        .AddTo(button.LifetimeDisposables);
}
