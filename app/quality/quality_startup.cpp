/*
 * Waits for the CQM contract while enabled and gives its manager a single InitManager call; a
 * later enable waits again only if that call has not happened.
 */
#include "app/quality/quality_startup.h"

#include "app/quality/quality_manager.h"
#include "common/modules/container.h"

void QualityStartup::OnObjectEnabled() {
    if (_done) {
        return;
    }
    _contractWait = Vessmark::Common::Modules::All().ResolveAsync<CQM>().Subscribe(
        [this](const std::shared_ptr<CQM>& contract) {
            if (IQualityManager* manager = contract->QualityManager.Value(); manager && !_done) {
                // Set before the call, so that a notification arriving during InitManager cannot
                // start the manager twice.
                _done = true;
                manager->InitManager();
            }
        });
}
