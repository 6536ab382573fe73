/*
 * Handles one banner's life from load to destroy. loadAd queues an answer that, when it arrives,
 * shows the banner or reports a failure; destroy detaches the owner and takes the banner down. The
 * details sit in a shared State that queued answers reach through a weak pointer, so they may
 * outlive the view.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/ads_internal.h"
#include "platform/core/log.h"

namespace pf::ads {

using namespace detail;

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position) : m(std::make_shared<State>()) {
    m->unit = std::move(adUnitId);
    m->owner = this;
    m->size = size;
    m->position = position;
}

BannerView::~BannerView() {
    if (m->owner) destroy();
}

const std::string& BannerView::adUnitId() const { return m->unit; }
AdSize BannerView::size() const { return m->size; }
AdPosition BannerView::position() const { return m->position; }
bool BannerView::isLoaded() const { return m->owner && m->loaded; }

void BannerView::loadAd(const AdRequest& request) {
    (void)request;
    if (!m->owner) {
        log::warning("BannerView " + m->unit + ": loadAd after destroy is ignored");
        return;
    }
    // With two loads in a row the first answer carries 1, finds 2 and is dropped, so only the
    // latest load reports.
    unsigned gen = ++m->generation;
    m->loading = true;
    record("banner-load", m->unit);
    bool fills = nextLoadFills(Format::Banner);
    std::weak_ptr<State> weak = m;
    post(detail::loadDelay(), [weak, gen, fills] {
        auto s = weak.lock();
        if (!s || !s->owner || s->generation != gen) return;
        s->loading = false;
        if (fills) {
            s->loaded = true;
            presentBanner(s);
            record("banner-shown", s->unit);
            // Fired last, as the callback may destroy this banner; s keeps the state alive
            // meanwhile.
            fire(s->owner->onAdLoaded);
        } else {
            record("banner-failed", s->unit);
            fire(s->owner->onAdFailedToLoad);
        }
    });
}

void BannerView::destroy() {
    if (!m->owner) return;
    ++m->generation;
    m->owner = nullptr;
    onAdLoaded = onAdFailedToLoad = nullptr;
    // Tested before the flag is cleared below; a banner that never loaded records nothing here.
    if (m->loaded) record("banner-destroyed", m->unit);
    m->loading = m->loaded = false;
    dismissBanner(m.get());
}

}  // namespace pf::ads
