#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pf {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // pixel height of the font
    Color color = Color::white();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;      // break lines at spaces to fit the box width
    bool bestFit = false;  // shrink (down to minSize) until the text fits the box
    float minSize = 10;
    bool bold = false;
    float lineSpacing = 1.0f;
    Color outlineColor = Color::clear();  // alpha 0: no outline
    float outlineWidth = 0;
};

// Result of laying out a text in a box: the lines, the size used and the extent.
struct TextLayout {
    std::vector<std::string> lines;
    float size = 0;
    float lineHeight = 0;
    Vec2 extent;              // width of the widest line, height of all lines
    bool brokeWords = false;  // a word wider than the box was broken between characters
};

struct Vertex {
    Vec2 position;  // output pixels, y down
    Color color;
    Vec2 uv;  // may lie outside 0..1: the texture repeats
};

// Draws into the current output (a window or an offscreen picture), in output pixels with
// the origin at the top-left and y down. One per backend; everything that draws uses it.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* native);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* native() const { return m_native; }
    int width() const;  // output size in pixels
    int height() const;

    void clear(Color c);
    void setClip(std::optional<Rect> clip);
    void fillRect(Rect r, Color c);
    // Draws `src` (texture pixels; empty = whole) of the texture into `dst`, rotated by
    // `degrees` clockwise on screen about `dst`'s centre, tinted by `tint`.
    void drawTexture(Texture& tex, Rect src, Rect dst, Color tint = Color::white(), float degrees = 0,
                     bool flipX = false, bool flipY = false);
    void drawSprite(const Sprite& s, Rect dst, Color tint = Color::white(), float degrees = 0, bool flipX = false,
                    bool flipY = false);
    // 9-slice: corners keep their size, edges and centre stretch (sprite border in pixels,
    // scaled by borderScale on screen).
    void drawSliced(const Sprite& s, Rect dst, Color tint, float borderScale = 1);
    // Triangles; texture may be null (colour only). UVs outside 0..1 repeat the texture.
    void drawGeometry(Texture* tex, const std::vector<Vertex>& vertices, const std::vector<int>& indices);

    // UTF-8 text (Cyrillic, Latin accents, "¡¿"; "\n" breaks lines).
    TextLayout layoutText(std::string_view utf8, const TextStyle& style, Vec2 box);
    void drawText(std::string_view utf8, const TextStyle& style, Rect box);

    // Called by the backend when SDL reports render targets or the device reset: every
    // texture (cached text included) is uploaded again on its next use.
    void deviceReset();
    unsigned generation() const { return m_generation; }

    // The current output as an image (for screenshots).
    Image readPixels();

    // Counters for benchmarks and tests.
    struct Stats {
        long drawCalls = 0;
        long textCacheHits = 0;
        long textCacheMisses = 0;
    };
    Stats& stats() { return m_stats; }

    static Renderer* current();  // the renderer of the running backend, or null (logic-only tests)

    // The SDL copy of a texture, made (again) when missing, stale or another renderer's;
    // null when SDL refuses it (logged once per texture).
    SDL_Texture* nativeTexture(Texture& tex);
    // A texture dropping its copy tells its owner (see Texture::releaseNative).
    void forgetTexture(Texture& tex);
    // Cached line textures at the moment (tests and benchmarks).
    size_t cachedTextLines() const;
    // What the renderer holds, in bytes of pixels where it is pictures (benchmarks, tests).
    struct MemoryUse {
        size_t textLines = 0, textLineBytes = 0;
        size_t layouts = 0, fonts = 0;
        size_t scaledCopies = 0, scaledBytes = 0, scaledSpots = 0;
        size_t nativeTextures = 0, nativeBytes = 0;
    };
    MemoryUse memoryUse() const;
    // A scene was built. Copies and text lines that its first picture did not use (the
    // previous scene's) are let go at the start of its second, and the freed memory given
    // back; what the new scene draws later is made again then. Pictures look the same.
    void sceneChanged();

private:
    struct TextCache;
    struct ScaledCache;
    SDL_Texture* scaledCopy(Texture& tex, int sx, int sy, int sw, int sh, int w, int h, Vec2 centre);
    SDL_Texture* filledTexture(Texture& tex);
    void adoptNative(Texture& tex, SDL_Texture* t);
    struct Font;
    Font* font(int size, bool bold);
    Vec2 measure(std::string_view utf8, int size, bool bold);
    TextLayout layoutAt(std::string_view utf8, const TextStyle& style, Vec2 box, int size);
    void drawTriangles(SDL_Texture* tex, const std::vector<Vertex>& vertices, const std::vector<int>& indices);

    SDL_Renderer* m_native;
    unsigned m_generation = 1;
    Stats m_stats;
    std::unique_ptr<TextCache> m_text;
    std::unique_ptr<ScaledCache> m_scaled;
    bool m_software = false;  // SDL's own software renderer: scaled copies are slow there
    // The window's pixel order when it is not the pictures' own (RGBA32): textures are kept in
    // it there, opaque ones in the window's very format, so SDL copies and fills them without
    // converting each pixel. Zero: pictures stay RGBA32 (offscreen, other renderers).
    unsigned m_opaqueFormat = 0, m_alphaFormat = 0;
    SDL_Texture* windowOrderTexture(Texture& tex, const uint32_t* rgba, int pitch);
    // A repeating texture under a rotated or sheared mapping (the tunnel's hull), painted
    // once over the screen's size in screen axes, so a large triangle of it is drawn as one
    // plain copy per pixel row instead of the rasterizer's per-pixel divisions.
    struct Pattern;
    std::vector<std::unique_ptr<Pattern>> m_patterns;
    // Rows of consecutive triangles under one pattern and shift, gathered and drawn together:
    // spans that meet become one copy, and rows alike one after another one taller copy.
    struct PatternRows {
        Pattern* pattern = nullptr;
        int ox = 0, oy = 0;
        int r0 = 0, r1 = -1;                                  // rows holding spans
        std::vector<std::vector<std::pair<int, int>>> spans;  // per screen row: [c0, c1)
    };
    PatternRows m_patternRows;
    bool drawPatternTriangle(SDL_Texture* tex, const Vertex* v[3]);
    void flushPatternRows();
    void dropPatterns();
    unsigned long m_picture = 0;  // counts clear() calls: one per picture
    bool m_ttfStarted = false;
    unsigned long m_sceneMark = 0;  // the last picture of the previous scene
    bool m_releasePending = false;
    void releaseUnusedSince(unsigned long picture);
};

}  // namespace pf
