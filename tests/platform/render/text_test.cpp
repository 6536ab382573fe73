/*
 * Checks how strings are cut into lines, sized and put on screen. The layout tests hand a string,
 * a style and a box to layoutText and look at the lines, extent, size and brokeWords it returns,
 * often measuring a returned line a second time to prove that it fits. The drawing tests call
 * drawText, then read the pixels back or compare the cache counters in stats(). Those counters
 * keep growing during a test, so later checks build on the numbers left by earlier draws.
 * Non-ASCII strings are used in many places because their letters take two bytes each in UTF-8,
 * which shows up cuts made by byte instead of by character.
 */
#include <SDL_ttf.h>

#include <string>

#include "tests/platform/render/offscreen.h"

using namespace pf;
using rendertest::Offscreen;

namespace {

class TextTest : public Offscreen {
protected:
    TextStyle style(float size = 32) {
        TextStyle s;
        s.size = size;
        return s;
    }
    // True when every byte sequence of `line` is whole UTF-8.
    static bool wholeUtf8(const std::string& line) {
        // Steps from lead byte to lead byte, so a line that starts or ends in the middle of a
        // character is caught at one of its ends.
        for (size_t i = 0; i < line.size();) {
            unsigned char c = line[i];
            // The top bits of the lead byte give the sequence length. П is D0 9F: D0 >> 5 is 6, so
            // two bytes. A line starting at the stray 9F matches no pattern, gets 0 and is
            // rejected.
            size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            // The length check comes before the inner loop, which would otherwise read beyond a
            // character cut off at the end of the line.
            if (n == 0 || i + n > line.size()) return false;
            for (size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(line[i + k]) & 0xc0) != 0x80) return false;
            i += n;
        }
        return true;
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string s;
        for (auto& l : lines) s += l;
        return s;
    }
};

}  // namespace

TEST_F(TextTest, ShippedFontHasEveryGlyphOfTheThreeLanguages) {
    for (const char* file : {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"}) {
        TTF_Font* f = TTF_OpenFont((std::string(CREW_ASSET_DIR) + file).c_str(), 24);
        ASSERT_NE(f, nullptr) << file << ": " << TTF_GetError();
        // A char32_t string holds one code point per element, so the loop below asks for one glyph
        // at a time without decoding UTF-8.
        std::u32string text = U"РУССКИЙ ESPAÑOL ¡¿ÁÉÍÓÚÑÜ русский español áéíóúñüабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
        for (char32_t ch : text)
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, ch)) << file << " lacks U+" << std::hex << int(ch);
        TTF_CloseFont(f);
    }
}

TEST_F(TextTest, NewlinesBreakLinesAndBlankLinesStay) {
    TextStyle s = style();
    // With wrapping off, a newline is the one thing left that can start a new line here.
    s.wrap = false;
    auto l = renderer->layoutText("ONE\nTWO\n\nFOUR", s, {1000, 1000});
    EXPECT_EQ(l.lines, (std::vector<std::string>{"ONE", "TWO", "", "FOUR"}));
    // The blank third line takes a full line height like the others, hence 4 and not 3.
    EXPECT_FLOAT_EQ(l.extent.y, 4 * l.lineHeight);
    EXPECT_GT(l.lineHeight, 30);
}

TEST_F(TextTest, WrapsAtSpacesToTheBoxWidth) {
    TextStyle s = style();
    std::string text = "the quick brown fox jumps over the lazy dog";
    auto wide = renderer->layoutText(text, s, {2000, 500});
    ASSERT_EQ(wide.lines.size(), 1u);
    // The text is 2.5 boxes long. Two lines hold at most two boxes plus the space dropped at the
    // break, so at least three lines are needed.
    float box = wide.extent.x / 2.5f;
    auto l = renderer->layoutText(text, s, {box, 500});
    EXPECT_GE(l.lines.size(), 3u);
    std::string rebuilt;
    for (auto& line : l.lines) {
        // Measuring uses a zero box, which has to leave the line unwrapped: if it wrapped, the
        // extent would come out narrower than the box and the greedy check further down would
        // fail.
        EXPECT_LE(renderer->layoutText(line, s, {0, 0}).extent.x, box) << line;
        EXPECT_NE(line.front(), ' ');
        // Each break swallows one space, so putting a single space back between lines must give
        // the original text. This works because the sample has single spaces only.
        rebuilt += (rebuilt.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(rebuilt, text);
    // Greedy: no line could have taken the next line's first word.
    for (size_t i = 0; i + 1 < l.lines.size(); ++i) {
        // When the next line is a single word, find returns npos and substr takes the whole line.
        std::string next = l.lines[i + 1].substr(0, l.lines[i + 1].find(' '));
        EXPECT_GT(renderer->layoutText(l.lines[i] + " " + next, s, {0, 0}).extent.x, box);
    }
    TextStyle nowrap = s;
    nowrap.wrap = false;
    EXPECT_EQ(renderer->layoutText(text, nowrap, {box, 500}).lines.size(), 1u);
}

TEST_F(TextTest, WrappingNeverSplitsAMultiByteCharacter) {
    struct Case {
        const char* text;
        float box;
    };
    // The boxes are narrower than the longer words at size 32, so breaks fall inside words as well
    // as at spaces. The Spanish text mixes one-byte and two-byte characters in the same line.
    for (Case c : {Case{"ПРИВЕТ МИР", 60}, Case{"ПРИВЕТ МИР", 25}, Case{"¡LA PRUEBA TERMINÓ!", 50},
                   Case{"¡LA PRUEBA TERMINÓ!", 20}, Case{"СУПЕРДЛИННОЕСЛОВОБЕЗПРОБЕЛОВ", 120}}) {
        auto l = renderer->layoutText(c.text, style(), {c.box, 1000});
        EXPECT_GE(l.lines.size(), 2u) << c.text;
        std::string all;
        for (auto& line : l.lines) {
            EXPECT_TRUE(wholeUtf8(line)) << c.text << " box " << c.box;
            all += line;
        }
        // Spaces vanish at line breaks, so the joined lines are compared with the text stripped of
        // its spaces. That holds only while each box is too narrow for two words on one line; a
        // wider box would leave a space inside a line and fail the comparison.
        std::string noSpaces(c.text);
        std::erase(noSpaces, ' ');
        EXPECT_EQ(all, noSpaces) << c.text;  // nothing lost or doubled
    }
}

TEST_F(TextTest, LongWordIsBrokenBetweenCharactersToFit) {
    auto l = renderer->layoutText("СУПЕРДЛИННОЕСЛОВОБЕЗПРОБЕЛОВ", style(), {120, 1000});
    ASSERT_GE(l.lines.size(), 3u);
    for (auto& line : l.lines) EXPECT_LE(renderer->layoutText(line, style(), {0, 0}).extent.x, 120) << line;
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFitsAndStopsAtMinSize) {
    TextStyle s = style(80);
    s.bestFit = true;
    s.minSize = 10;
    Vec2 box{300, 120};
    auto l = renderer->layoutText("¡LA PRUEBA TERMINÓ! ПРИВЕТ МИР", s, box);
    EXPECT_LT(l.size, 80);
    EXPECT_LE(l.extent.y, box.y);
    EXPECT_LE(l.extent.x, box.x);
    // The largest size that fits: one pixel more does not.
    TextStyle bigger = s;
    // Best fit is switched off here so that the size is taken as given and not shrunk again.
    bigger.bestFit = false;
    bigger.size = l.size + 1;
    auto over = renderer->layoutText("¡LA PRUEBA TERMINÓ! ПРИВЕТ МИР", bigger, box);
    EXPECT_TRUE(over.extent.y > box.y || over.extent.x > box.x);

    // The style's size is an upper limit: a short text in a roomy box is not enlarged beyond 80.
    auto fits = renderer->layoutText("OK", s, box);
    EXPECT_EQ(fits.size, 80);  // already fits: untouched
    // At the minimum size the text may still overflow the box; layout stops shrinking there and
    // returns it anyway.
    auto tiny = renderer->layoutText("A B C D E F G H I J K L M N O P", s, {40, 10});
    EXPECT_EQ(tiny.size, 10);  // cannot fit: the minimum
}

// The best fit tries few sizes (the one the text's scale points at, its neighbour, then
// halving), yet gives what trying every size from the largest down would: the largest size
// that keeps whole words in the box, else the largest that fits at all, else the minimum.
TEST_F(TextTest, BestFitGivesTheSizeATryOfEverySizeGives) {
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap;
    };
    const Case cases[] = {
        {"ИГРАТЬ", {340, 124}, false},
        {"Приватность", {233, 88}, false},
        {"¡LA PRUEBA TERMINÓ! ПРИВЕТ МИР", {300, 120}, true},
        {"Поверните телефон вертикально, чтобы играть дальше", {420, 200}, true},
        {"A B C D E F G H I J K L M N O P", {40, 10}, true},
        {"СУПЕРДЛИННОЕСЛОВОБЕЗПРОБЕЛОВ", {60, 400}, true},
        {"OK", {300, 120}, false},
        {"Find us", {750, 66}, true},
    };
    for (const Case& c : cases) {
        TextStyle s = style(64);
        s.wrap = c.wrap;
        s.minSize = 10;
        TextStyle plain = s;
        plain.bestFit = false;
        // Lays the text out at one fixed size, changing the shared plain style on each call. Half
        // a pixel of overflow is tolerated, and brokeWords counts against a size only when whole
        // words are asked for.
        auto fitsAt = [&](int size, bool wholeWords) {
            plain.size = float(size);
            TextLayout l = renderer->layoutText(c.text, plain, c.box);
            return l.extent.x <= c.box.x + 0.5f && l.extent.y <= c.box.y + 0.5f && (!wholeWords || !l.brokeWords);
        };
        // Zero means that no size has been found yet. Both loops go downwards and stop at the
        // first hit, which is therefore the largest. If whole words fit at 30, expected becomes 30
        // and the second loop never starts; it runs only when each size from 64 to 10 breaks a
        // word or overflows.
        int expected = 0;
        for (int size = 64; size >= 10 && !expected; --size)
            if (fitsAt(size, true)) expected = size;
        for (int size = 64; size >= 10 && !expected; --size)
            if (fitsAt(size, false)) expected = size;
        if (!expected) expected = 10;
        s.bestFit = true;
        EXPECT_EQ(renderer->layoutText(c.text, s, c.box).size, float(expected)) << c.text;
    }
}

// A caption such as a language name in a narrow drop-down shrinks to one piece rather than
// breaking into "РУСС" / "КИЙ" at a larger size.
TEST_F(TextTest, BestFitShrinksAWordBeforeBreakingIt) {
    TextStyle s = style(40);
    s.bestFit = true;
    s.minSize = 10;
    for (const char* word : {"РУССКИЙ", "ENGLISH", "ESPAÑOL"}) {
        auto l = renderer->layoutText(word, s, {110, 90});
        EXPECT_EQ(l.lines.size(), 1u) << word;
        EXPECT_FALSE(l.brokeWords) << word;
        EXPECT_LE(l.extent.x, 110) << word;
    }
    // Only when no size keeps the word whole is it broken.
    auto forced = renderer->layoutText("СУПЕРДЛИННОЕСЛОВОБЕЗПРОБЕЛОВ", s, {60, 400});
    EXPECT_TRUE(forced.brokeWords);
    EXPECT_LE(forced.extent.x, 60);
}

TEST_F(TextTest, DrawTextPutsWhiteGlyphsInTheAlignedBox) {
    TextStyle s = style(40);
    s.hAlign = HAlign::Left;
    s.vAlign = VAlign::Top;
    renderer->drawText("ПРИВЕТ", s, {0, 0, 360, 200});
    s.hAlign = HAlign::Right;
    s.vAlign = VAlign::Bottom;
    s.color = Color(1, 0, 0);
    renderer->drawText("МИР", s, {360, 1080, 360, 200});
    Image img = renderer->readPixels();
    EXPECT_GT(count(img, 0, 0, 360, 60, 255, 255, 255, 40), 100);
    // The very wide tolerance lets even faint glyph edges count as white, so zero means that
    // nothing spilled out of the top 60 rows into the space above the second text.
    EXPECT_EQ(count(img, 0, 60, 720, 1080, 255, 255, 255, 250), 0);
    EXPECT_GT(count(img, 560, 1230, 720, 1280, 255, 0, 0, 40), 50);
    EXPECT_EQ(count(img, 360, 1080, 500, 1280, 255, 0, 0, 60), 0);  // right aligned: the left stays empty
}

TEST_F(TextTest, ColourChangesReuseTheCachedLine) {
    TextStyle s = style(32);
    renderer->drawText("ПРИВЕТ МИР", s, {0, 0, 720, 100});
    // The first draw has to build the line, which gives the baseline of one miss for the checks
    // below.
    EXPECT_EQ(renderer->stats().textCacheMisses, 1);
    // Colour must not be part of what identifies a cached line: the green draw is a hit, yet it
    // has to come out green with no white left from the first draw.
    s.color = Color(0, 1, 0);
    renderer->drawText("ПРИВЕТ МИР", s, {0, 200, 720, 100});
    EXPECT_EQ(renderer->stats().textCacheMisses, 1);
    EXPECT_EQ(renderer->stats().textCacheHits, 1);
    Image img = renderer->readPixels();
    EXPECT_GT(count(img, 0, 200, 720, 300, 0, 255, 0, 40), 50);
    EXPECT_EQ(count(img, 0, 200, 720, 300, 255, 255, 255, 60), 0);
    s.bold = true;  // another font is another line
    renderer->drawText("ПРИВЕТ МИР", s, {0, 400, 720, 100});
    EXPECT_EQ(renderer->stats().textCacheMisses, 2);
}

TEST_F(TextTest, OutlineDrawsAroundTheGlyphs) {
    TextStyle s = style(60);
    s.color = Color(1, 1, 1);
    s.outlineColor = Color(1, 0, 0);
    s.outlineWidth = 3;
    renderer->drawText("O", s, {0, 0, 200, 200});
    Image img = renderer->readPixels();
    // Both colours must be present: red alone would mean that the outline covered the glyph, white
    // alone that no outline was drawn.
    EXPECT_GT(count(img, 0, 0, 200, 200, 255, 0, 0, 40), 50);
    EXPECT_GT(count(img, 0, 0, 200, 200, 255, 255, 255, 40), 50);
}

TEST_F(TextTest, OldLinesAreEvictedAndDeviceResetDropsAll) {
    TextStyle s = style(12);
    // 600 different strings against a limit of 512 push out at least the first 88. The lower bound
    // of 500 below makes sure that eviction drops a few old lines and does not empty the cache.
    for (int i = 0; i < 600; ++i) renderer->drawText("line " + std::to_string(i), s, {0, 0, 720, 20});
    EXPECT_LE(renderer->cachedTextLines(), 512u);
    EXPECT_GE(renderer->cachedTextLines(), 500u);
    long misses = renderer->stats().textCacheMisses;
    renderer->drawText("line 599", s, {0, 0, 720, 20});  // recent: kept
    EXPECT_EQ(renderer->stats().textCacheMisses, misses);
    renderer->drawText("line 0", s, {0, 0, 720, 20});  // oldest: evicted
    EXPECT_EQ(renderer->stats().textCacheMisses, misses + 1);

    renderer->deviceReset();
    EXPECT_EQ(renderer->cachedTextLines(), 0u);
    // Wipes the earlier lines drawn at the same place, so the pixels counted below can come only
    // from the draw after the reset.
    renderer->clear(Color::black());
    renderer->drawText("line 599", s, {0, 0, 720, 20});
    EXPECT_EQ(renderer->stats().textCacheMisses, misses + 2);
    Image img = renderer->readPixels();
    EXPECT_GT(count(img, 0, 0, 720, 20, 255, 255, 255, 80), 10);  // drawn again after the reset
}
