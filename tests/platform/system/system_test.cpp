/*
 * Tests the services around the game: the device language, opening web links, the settings file
 * and the folder for preferences. These keep process-wide state, so the fixture clears events and
 * logs before each test and puts the language and settings back afterwards. The link and settings
 * tests observe results through that state, by counting recorded events and searching the log for
 * warnings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/system/system.h"
#include "tests/support/param_names.h"

namespace fs = std::filesystem;

namespace {

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::events::clear();
        pf::log::clear();
        // Many tests provoke warnings on purpose. This keeps them out of the output, while
        // log::contains can still find them.
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::sys::setRecordOnlyUrls(true);
    }
    void TearDown() override {
        pf::sys::clearDeviceLanguageOverride();
        // Reloads without a path, so settings read from a test's own file do not leak into the
        // next test.
        pf::sys::reloadSettings();
        pf::log::setPrintLevel(pf::LogLevel::Info);
    }
};

struct LangCase {
    const char* given;
    const char* expected;
};

class LanguageOverride : public SystemTest, public ::testing::WithParamInterface<LangCase> {};

TEST_P(LanguageOverride, IsNormalisedToTwoLowercaseLetters) {
    pf::sys::setDeviceLanguageOverride(GetParam().given);
    EXPECT_EQ(pf::sys::deviceLanguage(), GetParam().expected);
}

// Capitals are lowered and the region after an underscore or hyphen is cut off: "EN" gives "en"
// and "de-AT" gives "de".
INSTANTIATE_TEST_SUITE_P(Codes, LanguageOverride,
                         ::testing::Values(LangCase{"ru", "ru"}, LangCase{"EN", "en"}, LangCase{"es_ES", "es"},
                                           LangCase{"de-AT", "de"}, LangCase{"", ""}, LangCase{"C", ""},
                                           LangCase{"POSIX", ""}, LangCase{"1x", ""}),
                         [](const auto& info) { return "Code_" + testsupport::caseName(info.param.given); });

TEST_F(SystemTest, TheDeviceLanguageComesFromTheLocaleWhenNotOverridden) {
    const char* saved = std::getenv("LANG");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    std::string keep = saved ? saved : "";
    ::setenv("LANG", "es_MX.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    // The result is kept and checked only after LANG has been put back.
    std::string lang = pf::sys::deviceLanguage();
    if (saved) ::setenv("LANG", keep.c_str(), 1);
    else ::unsetenv("LANG");
    EXPECT_EQ(lang, "es");
}

TEST_F(SystemTest, WebLinksAreRecorded) {
    EXPECT_TRUE(pf::sys::openURL("https://video.example.com/@crew"));
    // The scheme is matched without regard to case, and the query string is no reason to refuse a
    // link.
    EXPECT_TRUE(pf::sys::openURL("HTTP://apps.example.com/x?id=1&b=2"));
    ASSERT_EQ(pf::events::count("url"), 2);
    EXPECT_EQ(pf::events::all()[0].data["url"], "https://video.example.com/@crew");
}

TEST_F(SystemTest, OtherLinksAreRefusedWithAWarning) {
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "example.com", "https://",
                            "https://example.com/a b", "https://example.com/\n; rm -rf /", ""}) {
        // Cleared for each link, so that the warning for one cannot satisfy the check for the
        // next.
        pf::log::clear();
        EXPECT_FALSE(pf::sys::openURL(bad)) << bad;
        EXPECT_TRUE(pf::log::contains("refused")) << bad;
    }
    EXPECT_EQ(pf::events::count("url"), 0);
}

TEST_F(SystemTest, ShippedSettingsHaveEveryLinkAndAdUnit) {
    for (const char* key : {"links.youtube", "links.otherGames", "links.vk", "links.otherApp", "links.rateApp"})
        EXPECT_TRUE(pf::sys::isWebUrl(pf::sys::setting(key))) << key;
    EXPECT_EQ(pf::sys::setting("ads.interstitialUnit"), "crew-interstitial-test");
    EXPECT_EQ(pf::sys::setting("ads.bannerUnit"), "crew-banner-test");
    EXPECT_EQ(pf::sys::setting("ads.fill"), "always");
    // The fallback of -1 differs from the expected value, so a missing key cannot pass unnoticed.
    EXPECT_DOUBLE_EQ(pf::sys::settingNumber("ads.loadDelay", -1), 0.5);
    EXPECT_FALSE(pf::log::contains("settings:")) << "the shipped file loads cleanly";
}

TEST_F(SystemTest, LookupsFallBackForAbsentOrWrongTypedKeys) {
    EXPECT_EQ(pf::sys::setting("links.nothing", "fb"), "fb");
    EXPECT_EQ(pf::sys::setting("ads.loadDelay", "fb"), "fb");  // a number, not a string
    EXPECT_EQ(pf::sys::setting("links", "fb"), "fb");
    // The path goes on below ads.fill, which is a string and has nothing inside it, so the lookup
    // falls back.
    EXPECT_EQ(pf::sys::setting("ads.fill.deeper", "fb"), "fb");
    EXPECT_DOUBLE_EQ(pf::sys::settingNumber("ads.fill", 7), 7);
}

class SettingsFile : public SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        // The process id in the name keeps test processes running side by side from overwriting
        // each other's file.
        path = (fs::temp_directory_path() / ("crew-settings-" + std::to_string(::getpid()) + ".json")).string();
    }
    // The file is removed before the base class reloads the settings. Removing one that was never
    // written is not an error.
    void TearDown() override {
        fs::remove(path);
        SystemTest::TearDown();
    }
    std::string path;
};

TEST_F(SettingsFile, MissingOrBrokenFilesGiveDefaultsAndAWarning) {
    // The null pointer stands for a missing file, and its cast lets the list have a single element
    // type. "[1]" is valid JSON but not an object, so it is turned down like the broken text.
    for (const char* content : {static_cast<const char*>(nullptr), "{not json", "[1]"}) {
        fs::remove(path);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // reloadSettings reads it.
        if (content) std::ofstream(path) << content;
        pf::log::clear();
        pf::sys::reloadSettings(path);
        EXPECT_TRUE(pf::log::contains(path)) << (content ? content : "missing");
        EXPECT_EQ(pf::sys::settings(), pf::sys::defaultSettings());
    }
}

TEST_F(SettingsFile, AFileOverridesOnlyWhatItNames) {
    // The nested "ads" object is merged key by key: replacing it whole would lose bannerUnit,
    // which the file does not mention. Unknown keys such as "extra" are kept and can be looked up.
    std::ofstream(path) << R"({"ads": {"fill": "never"}, "extra": "x"})";
    pf::sys::reloadSettings(path);
    EXPECT_EQ(pf::sys::setting("ads.fill"), "never");
    EXPECT_EQ(pf::sys::setting("ads.bannerUnit"), "crew-banner-test");
    EXPECT_EQ(pf::sys::setting("extra"), "x");
}

TEST_F(SystemTest, DefaultPrefDirIsAUsableFolder) {
    std::string d = pf::sys::defaultPrefDir();
    ASSERT_FALSE(d.empty());
    EXPECT_TRUE(fs::is_directory(d)) << d;
}

}  // namespace
