/*
 * Loads, shows and tears down one full-screen ad through a State block that the delayed load
 * callback holds only weakly. State's owner pointer doubles as the alive flag: once destroy()
 * clears it, loadAd() just warns and show() does nothing.
 */
#include "platform/ads/interstitial_ad.h"

#include "platform/ads/ads_internal.h"
#include "platform/core/log.h"

namespace pf::ads {

using namespace detail;

InterstitialAd::InterstitialAd(std::string adUnitId) : m(std::make_shared<State>()) {
    m->unit = std::move(adUnitId);
    m->owner = this;
}

InterstitialAd::~InterstitialAd() {
    if (m->owner) destroy();
}

const std::string& InterstitialAd::adUnitId() const { return m->unit; }

void InterstitialAd::loadAd(const AdRequest& request) {
    (void)request;
    if (!m->owner) {
        log::warning("InterstitialAd " + m->unit + ": loadAd after destroy is ignored");
        return;
    }
    // A second loadAd() before the first has answered moves the number on, say from 1 to 2; the
    // first callback still carries 1 and returns without firing.
    unsigned gen = ++m->generation;
    m->loading = true;
    m->loaded = false;
    record("load", m->unit);
    bool fills = nextLoadFills(Format::Interstitial);
    std::weak_ptr<State> weak = m;
    post(detail::loadDelay(), [weak, gen, fills] {
        auto s = weak.lock();
        if (!s || !s->owner || s->generation != gen) return;
        s->loading = false;
        s->loaded = fills;
        record(fills ? "loaded" : "failed", s->unit);
        fire(fills ? s->owner->onAdLoaded : s->owner->onAdFailedToLoad);
    });
}

// An ad that finishes loading while the previous one is on screen does not count as loaded until
// showing is cleared.
bool InterstitialAd::isLoaded() const { return m->owner && m->loaded && !m->showing; }

bool InterstitialAd::isShowing() const { return m->showing; }

void InterstitialAd::show() {
    if (!isLoaded()) return;  // nothing to show: callers never wait for one
    m->loaded = false;        // an interstitial is shown once
    m->showing = true;
    record("opened", m->unit);
    presentInterstitial(m);
    fire(onAdOpening);
}

void InterstitialAd::destroy() {
    if (!m->owner) return;
    ++m->generation;
    m->owner = nullptr;
    m->loading = m->loaded = false;
    onAdLoaded = onAdFailedToLoad = onAdOpening = onAdClosed = nullptr;
    if (m->showing) {
        m->showing = false;
        dismissInterstitial(m.get());
    }
}

}  // namespace pf::ads
