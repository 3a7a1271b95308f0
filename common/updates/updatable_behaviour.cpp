#include "common/updates/updatable_behaviour.h"

#include "common/updates/update_provider.h"

namespace Vessmark::Common {

void UpdatableBehaviour::SubscribeUpdate() {
    UpdateProvider::Instance().SubscribeUpdate(
        UpdateProvider::UpdateCall::Of<&UpdatableBehaviour::OnProviderUpdate>(*this));
}

void UpdatableBehaviour::SubscribeFixedUpdate() {
    UpdateProvider::Instance().SubscribeFixedUpdate(
        UpdateProvider::Call::Of<&UpdatableBehaviour::OnProviderFixedUpdate>(*this));
}

void UpdatableBehaviour::SubscribeLateUpdate() {
    UpdateProvider::Instance().SubscribeLateUpdate(
        UpdateProvider::Call::Of<&UpdatableBehaviour::OnProviderLateUpdate>(*this));
}

void UpdatableBehaviour::UnsubscribeUpdate() {
    if (UpdateProvider::IsAlive()) {
        UpdateProvider::Instance().UnSubscribeUpdate(
            UpdateProvider::UpdateCall::Of<&UpdatableBehaviour::OnProviderUpdate>(*this));
    }
}

void UpdatableBehaviour::UnsubscribeFixedUpdate() {
    if (UpdateProvider::IsAlive()) {
        UpdateProvider::Instance().UnSubscribeFixedUpdate(
            UpdateProvider::Call::Of<&UpdatableBehaviour::OnProviderFixedUpdate>(*this));
    }
}

void UpdatableBehaviour::UnsubscribeLateUpdate() {
    if (UpdateProvider::IsAlive()) {
        UpdateProvider::Instance().UnSubscribeLateUpdate(
            UpdateProvider::Call::Of<&UpdatableBehaviour::OnProviderLateUpdate>(*this));
    }
}

void UpdatableBehaviour::OnObjectDestroyed() {
    UnsubscribeUpdate();
    UnsubscribeFixedUpdate();
    UnsubscribeLateUpdate();
}

}  // namespace Vessmark::Common
