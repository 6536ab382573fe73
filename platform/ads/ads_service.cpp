/*
 * Runs the offline ad network: client calls queue delayed answers, and the service hands them out
 * at the start of a frame. Ad handles reach post, nextLoadFills and the present and dismiss
 * functions, which work on one shared Module holding the queue, the fill settings and weak
 * pointers to the open interstitial and the banner. beginFrame runs the answers whose time and
 * frame have come, and those callbacks may show ads through the service's presenter. An
 * interstitial closed by tap or back key passes through closeInterstitial, which reports it to the
 * ad's owner.
 */
#include "platform/ads/ads_service.h"

#include "platform/input/input.h"

#include <algorithm>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ads_internal.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/system/system.h"

namespace pf::ads {

namespace {

struct Pending {
    double due;          // real time
    long long minFrame;  // never the frame that posted it
    unsigned long long seq;
    std::function<void()> fn;
};

// Process-wide, like a real client's: handles may be made before the service exists and
// live on after it (their answers then wait for the next service to pump them).
struct Module {
    AdsService* service = nullptr;
    FillMode fill = FillMode::Always;
    double delay = 0.5;
    int loads[2] = {0, 0};
    std::vector<Pending> pending;
    unsigned long long seq = 0;
    // Weak, so a screen entry does not keep the state of a dropped handle alive; readers lock it
    // and treat a null as nothing on screen.
    std::weak_ptr<InterstitialAd::State> open;
    std::weak_ptr<BannerView::State> banner;
    RequestConfiguration config;
    bool initialized = false;
    bool warnedNoService = false;
};

Module& mod() {
    // Never destroyed: ad handles held in statics elsewhere may still end during exit.
    static Module* m = new Module;
    return *m;
}

double nowReal() {
    Engine* e = Engine::current();
    return e ? e->time().unscaledTime : 0.0;
}
long long nowFrame() {
    Engine* e = Engine::current();
    return e ? e->time().frameCount : 0;
}

}  // namespace

const char* toString(FillMode m) {
    switch (m) {
        case FillMode::Always: return "always";
        case FillMode::Never: return "never";
        case FillMode::Alternate: return "alternate";
    }
    return "always";
}

std::optional<FillMode> fillModeFromString(const std::string& s) {
    if (s == "always") return FillMode::Always;
    if (s == "never") return FillMode::Never;
    if (s == "alternate") return FillMode::Alternate;
    return std::nullopt;
}

// ---- client side --------------------------------------------------------------------------

namespace detail {

bool nextLoadFills(Format f) {
    auto& m = mod();
    // The count moves in all modes and n is its value before this load: under Alternate, loads 0,
    // 1, 2 fill, fail, fill.
    int n = m.loads[static_cast<int>(f)]++;
    switch (m.fill) {
        case FillMode::Always: return true;
        case FillMode::Never: return false;
        case FillMode::Alternate: return n % 2 == 0;
    }
    return true;
}

double loadDelay() { return mod().delay; }

void post(double delay, std::function<void()> fn) {
    auto& m = mod();
    if (!m.service && !m.warnedNoService) {
        log::warning("ads: no AdsService running; ad answers wait until one pumps them");
        m.warnedNoService = true;
    }
    // Both limits must be met: a delay of 0 asked for in frame 10 runs in frame 11 at the
    // earliest. This keeps a callback from running inside the call that asked for it.
    m.pending.push_back({nowReal() + std::max(0.0, delay), nowFrame() + 1, m.seq++, std::move(fn)});
}

void record(const std::string& what, const std::string& unit) {
    events::record("ad", {{"what", what}, {"unit", unit}});
}

void presentInterstitial(const std::shared_ptr<InterstitialAd::State>& s) {
    auto& m = mod();
    if (auto old = m.open.lock(); old && old != s && old->showing) {
        // One full-screen ad at a time: the newer one replaces the older.
        old->showing = false;
    }
    m.open = s;
    if (m.service && m.service->presenter())
        m.service->presenter()->showInterstitial(s->unit, [] {
            // Looked up at tap time, since the service that opened the ad may have been replaced
            // or be gone by then.
            if (auto* svc = AdsService::current()) svc->closeInterstitial();
        });
}

void dismissInterstitial(const InterstitialAd::State* s) {
    auto& m = mod();
    // An ad that a newer one has replaced no longer matches, so destroying it leaves the newer one
    // on screen.
    if (m.open.lock().get() != s) return;
    m.open.reset();
    if (m.service && m.service->presenter()) m.service->presenter()->hideInterstitial();
    record("closed", s->unit);
}

void presentBanner(const std::shared_ptr<BannerView::State>& s) {
    auto& m = mod();
    m.banner = s;
    if (m.service && m.service->presenter()) m.service->presenter()->showBanner(s->unit, s->position);
}

void dismissBanner(const BannerView::State* s) {
    auto& m = mod();
    if (m.banner.lock().get() != s) return;
    m.banner.reset();
    if (m.service && m.service->presenter()) m.service->presenter()->hideBanner();
}

}  // namespace detail

void MobileAds::setRequestConfiguration(const RequestConfiguration& cfg) { mod().config = cfg; }
const RequestConfiguration& MobileAds::requestConfiguration() { return mod().config; }

void MobileAds::initialize(std::function<void(InitializationStatus)> done) {
    events::record("ad", {{"what", "initialize"}});
    detail::post(0, [done = std::move(done)] {
        // Set before the callback, so initialized() is already true inside it.
        mod().initialized = true;
        if (done) done(InitializationStatus{true, {{"offline", "ready"}}});
    });
}

bool MobileAds::initialized() { return mod().initialized; }

// ---- the service --------------------------------------------------------------------------

AdsService::AdsService() : m_presenter(std::make_unique<UiAdPresenter>()) {
    auto& m = mod();
    // Kept so the destructor can make the earlier service current again.
    m_previous = m.service;
    m.service = this;
    // A fresh service starts a fresh run of the offline network.
    m.pending.clear();
    m.loads[0] = m.loads[1] = 0;
    m.open.reset();
    m.banner.reset();
    m.initialized = false;
    m.warnedNoService = false;
    std::string fill = sys::setting("ads.fill", "always");
    if (auto f = fillModeFromString(fill)) {
        m.fill = *f;
    } else {
        log::warning("ads: setting ads.fill '" + fill + "' is not always, never or alternate; using always");
        m.fill = FillMode::Always;
    }
    double d = sys::settingNumber("ads.loadDelay", 0.5);
    // A negative setting falls back to 0.5 here, unlike in setLoadDelay, which takes it as 0. The
    // test is also false for NaN, so that ends at 0.5 too.
    m.delay = d >= 0 ? d : 0.5;
}

AdsService::~AdsService() {
    auto& m = mod();
    m_presenter.reset();
    if (m.service == this) m.service = m_previous;
    m.pending.clear();
}

AdsService* AdsService::current() { return mod().service; }

void AdsService::setFillMode(FillMode mode) {
    mod().fill = mode;
    // Counting restarts, so the first load after a switch to Alternate fills, for either format.
    mod().loads[0] = mod().loads[1] = 0;
}
FillMode AdsService::fillMode() const { return mod().fill; }

void AdsService::setLoadDelay(double seconds) {
    if (seconds < 0) {
        log::warning("ads: a negative load delay is taken as 0");
        seconds = 0;
    }
    mod().delay = seconds;
}
double AdsService::loadDelay() const { return mod().delay; }

void AdsService::setPresenter(std::unique_ptr<AdPresenter> presenter) { m_presenter = std::move(presenter); }

void AdsService::beginFrame() {
    auto& m = mod();
    // The small margin lets an answer through when rounding leaves the clock a hair short of its
    // due time.
    double now = nowReal() + 1e-9;
    long long frame = nowFrame();
    // Deliver in posting order; answers may post more, which wait for a later frame.
    std::vector<Pending> due;
    auto split = std::stable_partition(m.pending.begin(), m.pending.end(),
                                       [&](const Pending& p) { return !(p.due <= now && p.minFrame <= frame); });
    std::move(split, m.pending.end(), std::back_inserter(due));
    // Taken out of the queue before any of them runs, because a callback may call post and grow
    // the vector.
    m.pending.erase(split, m.pending.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    for (auto& p : due) p.fn();
    // The back key closes an open interstitial, as it does on phones, and goes no further.
    if (interstitialOpen() && Input::backPressed()) {
        // Consumed first, so the key is already spent when closeInterstitial runs onAdClosed.
        Input::consumeKeyDown(Key::Back);
        closeInterstitial();
    }
}

bool AdsService::interstitialOpen() const {
    auto s = mod().open.lock();
    return s && s->showing;
}

void AdsService::closeInterstitial() {
    auto& m = mod();
    auto s = m.open.lock();
    if (!s || !s->showing) return;
    // State is cleared before the callback, so onAdClosed can show another ad and that one stays
    // open; a repeated close returns early. The local shared_ptr keeps the state alive even if the
    // callback destroys the handle, and a destroyed handle has no owner to tell.
    s->showing = false;
    m.open.reset();
    if (m_presenter) m_presenter->hideInterstitial();
    detail::record("closed", s->unit);
    if (s->owner) detail::fire(s->owner->onAdClosed);
}

bool AdsService::bannerShown() const {
    auto s = mod().banner.lock();
    return s && s->loaded && s->owner;
}

size_t AdsService::pendingCount() const { return mod().pending.size(); }

}  // namespace pf::ads
