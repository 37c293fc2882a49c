// The stand-in's 139 pictures, painted in code: one cockpit of dark blue-grey steel with
// amber and green readouts, the key-bar buttons, the page frame, the status-page ship, the
// data-page pictures, and the two full-screen pictures (title, top rating) in palettes of
// their own. All of it is our own design.
//
// The cockpit and the page frame are each painted whole on a 320 x 200 canvas and cut into
// the pieces the game places, so that the pieces meet without seams.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "standin/look.h"
#include "standin/pictures.h"

namespace {

// ---- canvas and painting helpers

struct canvas {
    // Size in pixels. It must stay in step with px, which holds w * h palette entries row by row,
    // so that pixel (x, y) is px[y * w + x].
    int w, h;
    std::vector<uint8_t> px;
};

// The default fill 0 is what unpainted pixels keep; the pictures made with transparent = 1 rely on
// it for their empty parts.
canvas make(int w, int h, int fill_colour = 0)
{
    canvas c;
    c.w = w;
    c.h = h;
    c.px.assign((size_t)(w * h), (uint8_t)fill_colour);
    return c;
}

// Drops pixels outside the canvas without complaint. Painters lean on this and run over the edges,
// as the star flares of the title and the planet outline of planet_view do.
void put(canvas *c, int x, int y, int colour)
{
    if (x >= 0 && y >= 0 && x < c->w && y < c->h)
        c->px[(size_t)(y * c->w + x)] = (uint8_t)colour;
}

// Reads 0 outside the canvas, so a crop that reaches past the edge gets 0 pixels there and no
// stray memory.
int get(const canvas &c, int x, int y)
{
    if (x >= 0 && y >= 0 && x < c.w && y < c.h)
        return c.px[(size_t)(y * c.w + x)];
    return 0;
}

// Covers columns x .. x + w - 1 and rows y .. y + h - 1; a width or height of zero or less paints
// nothing.
void fill(canvas *c, int x, int y, int w, int h, int colour)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            put(c, i, j, colour);
}

void hline(canvas *c, int x, int y, int w, int colour) { fill(c, x, y, w, 1, colour); }
void vline(canvas *c, int x, int y, int h, int colour) { fill(c, x, y, 1, h, colour); }

// The border lies inside the w x h box, on its outermost pixels, unlike the frame of sunken, which
// lies around its box.
void outline(canvas *c, int x, int y, int w, int h, int colour)
{
    hline(c, x, y, w, colour);
    hline(c, x, y + h - 1, w, colour);
    vline(c, x, y, h, colour);
    vline(c, x + w - 1, y, h, colour);
}

// A raised plate: light top and left edge, dark bottom and right edge.
void raised(canvas *c, int x, int y, int w, int h, int face, int light, int dark)
{
    // The order settles the corners: the dark edges come last and take the top right and bottom
    // left corners from the light ones.
    fill(c, x, y, w, h, face);
    hline(c, x, y, w, light);
    vline(c, x, y, h, light);
    hline(c, x, y + h - 1, w, dark);
    vline(c, x + w - 1, y, h, dark);
}

// A recess: dark top and left edge, light bottom and right edge, around the inside (x, y, w, h).
void sunken(canvas *c, int x, int y, int w, int h, int inside, int dark, int light)
{
    // The frame is drawn outside the given box, so a recess takes (w + 2) x (h + 2) pixels from (x
    // - 1, y - 1). Callers give the inside and must leave one pixel free on each side.
    fill(c, x, y, w, h, inside);
    hline(c, x - 1, y - 1, w + 2, dark);
    vline(c, x - 1, y - 1, h + 2, dark);
    hline(c, x - 1, y + h, w + 2, light);
    vline(c, x + w, y - 1, h + 2, light);
}

// Integer line stepping that works in every direction and paints both ends; equal ends give one
// pixel. From (0, 0) to (3, 1) it paints (0, 0), (1, 0), (2, 1), (3, 1).
void line(canvas *c, int x0, int y0, int x1, int y1, int colour)
{
    int dx = abs(x1 - x0), dy = -abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(c, x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        // The error is doubled once, before either step, so that both tests judge the same point.
        // When both pass, the line moves diagonally.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Ordered dither threshold, 0 .. 15/16.
double bayer(int x, int y)
{
    // The half step centres the thresholds: they run from 1/32 to 31/32 and average 0.5. The
    // pattern depends on canvas coordinates alone, so areas painted separately on one canvas share
    // the same dither grid.
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Shade v (0 .. n-1, fractional) of a ramp starting at `ramp`, dithered at (x, y).
int shade(int ramp, int n, double v, int x, int y)
{
    // A value in the middle of a shade stays flat and a whole number mixes two shades evenly: v =
    // 4.5 gives shade 4 at each pixel, v = 5 gives 4 on half the pixels and 5 on the rest. The
    // clamps below keep the result inside the ramp, so callers may pass values beyond either end
    // without reaching a neighbouring ramp's colours.
    int s = (int)floor(v + bayer(x, y) - 0.5);
    if (s < 0)
        s = 0;
    if (s > n - 1)
        s = n - 1;
    return ramp + s;
}

// Filled ellipse; (cx, cy) may sit between pixels.
void disc(canvas *c, double cx, double cy, double rx, double ry, int colour)
{
    // The box is rounded outwards and the ellipse test decides each pixel. Both radii divide, so
    // neither may be zero. With a whole-number centre, a radius of 2 gives a disc five pixels
    // wide.
    for (int y = (int)floor(cy - ry); y <= (int)ceil(cy + ry); y++)
        for (int x = (int)floor(cx - rx); x <= (int)ceil(cx + rx); x++) {
            double u = (x - cx) / rx, v = (y - cy) / ry;
            if (u * u + v * v <= 1.0)
                put(c, x, y, colour);
        }
}

// Ellipse outline, one pixel wide, every `step`-th point (1 = solid).
void ring(canvas *c, double cx, double cy, double rx, double ry, int colour, int step = 1)
{
    // 6.3 is just over 2 pi, so this takes about two samples for each pixel of the larger circle,
    // plus a few for tiny rings. A radius of 62 gives 788 samples about half a pixel apart, which
    // leaves no holes.
    int n = (int)(6.3 * (rx > ry ? rx : ry)) * 2 + 8;
    int last_x = -9999, last_y = -9999, k = 0;
    for (int i = 0; i < n; i++) {
        double a = 6.283185307179586 * i / n;
        int x = (int)floor(cx + rx * cos(a) + 0.5), y = (int)floor(cy + ry * sin(a) + 0.5);
        // Neighbouring samples often round to the same pixel. Skipping repeats makes k count
        // distinct pixels, so `step` gives even dots; with step = 2 every second pixel is painted.
        // The starting -9999 lies off any canvas used here, so the first point counts.
        if (x == last_x && y == last_y)
            continue;
        last_x = x;
        last_y = y;
        if (k++ % step == 0)
            put(c, x, y, colour);
    }
}

// A lit sphere: shades of a ramp from the dark limb to the light falling from (lx, ly).
void sphere(canvas *c, double cx, double cy, double r, int ramp, int n, double lx, double ly)
{
    for (int y = (int)floor(cy - r); y <= (int)ceil(cy + r); y++)
        for (int x = (int)floor(cx - r); x <= (int)ceil(cx + r); x++) {
            double u = (x - cx) / r, v = (y - cy) / r;
            double d = u * u + v * v;
            if (d > 1.0)
                continue;
            // z is the height of the unit sphere above the picture plane, so (u, v, z) is the
            // surface direction. Its product with (lx, ly, 0.55) gives the light; negative lx and
            // ly put the bright side at the upper left. The far side is cut to 0 instead of going
            // negative.
            double z = sqrt(1.0 - d);
            double light = u * lx + v * ly + z * 0.55;
            if (light < 0)
                light = 0;
            // No light gives 1, an even mix of the two darkest shades, and full light gives n -
            // 0.5, the flat top shade. With n = 16 the range is 1 .. 15.5.
            put(c, x, y, shade(ramp, n, 1 + light * (n - 1.5), x, y));
        }
}

// ASCII art: '#' is ink, any other character leaves the pixel; rows separated by '|'.
void art(canvas *c, int x, int y, const char *rows, int colour)
{
    // i and j are the column and row within the drawing. A '|' moves to the next row without using
    // a column, and other characters move one column on. Pixels that are not ink stay as they
    // were, which lets several drawings be laid over each other.
    int i = 0, j = 0;
    for (const char *p = rows; *p; p++) {
        if (*p == '|') {
            j++;
            i = 0;
            continue;
        }
        if (*p == '#')
            put(c, x + i, y + j, colour);
        i++;
    }
}

// Returns the longest row, so rows may differ in length: "##.|.#" is 3 wide. Blank dots count,
// since they hold the drawing's place when a button centres it. An empty string gives 0.
int art_width(const char *rows)
{
    int w = 0, i = 0;
    for (const char *p = rows; *p; p++) {
        if (*p == '|') {
            i = 0;
            continue;
        }
        i++;
        if (i > w)
            w = i;
    }
    return w;
}

// Text in the game's font; shadow < 0: none.
int text(canvas *c, int x, int y, const char *s, int colour, int shadow = -1)
{
    // Each glyph is eight row bytes with the leftmost dot in the top bit. A shadow dot lands one
    // row lower and one column right, on a place the loops reach later, so within a glyph ink
    // covers shadow and not the reverse. The return value is the pen position after the last
    // advance.
    for (; *s; s++) {
        uint8_t rows[8];
        int adv = standin_glyph((unsigned char)*s, rows);
        for (int r = 0; r < 8; r++)
            for (int b = 0; b < 8; b++)
                if (rows[r] & (0x80 >> b)) {
                    if (shadow >= 0)
                        put(c, x + b + 1, y + r + 1, shadow);
                    put(c, x + b, y + r, colour);
                }
        x += adv;
    }
    return x;
}

// Adds up the same advances that text uses, so a centred string must be measured here first. The
// total includes the last glyph's full advance, spacing and all.
int text_width(const char *s)
{
    int w = 0;
    uint8_t rows[8];
    for (; *s; s++)
        w += standin_glyph((unsigned char)*s, rows);
    return w;
}

// Small 3 x 5 capitals and digits for panel labels.
void tiny(canvas *c, int x, int y, const char *s, int colour)
{
    static const char *const letters[] = {
        "###|#.#|###|#.#|#.#", "##.|#.#|##.|#.#|##.", "###|#..|#..|#..|###", "##.|#.#|#.#|#.#|##.",
        "###|#..|##.|#..|###", "###|#..|##.|#..|#..", "###|#..|#.#|#.#|###", "#.#|#.#|###|#.#|#.#",
        "###|.#.|.#.|.#.|###", "..#|..#|..#|#.#|###", "#.#|#.#|##.|#.#|#.#", "#..|#..|#..|#..|###",
        "#.#|###|###|#.#|#.#", "##.|#.#|#.#|#.#|#.#", "###|#.#|#.#|#.#|###", "###|#.#|###|#..|#..",
        "###|#.#|#.#|###|..#", "##.|#.#|##.|#.#|#.#", "###|#..|###|..#|###", "###|.#.|.#.|.#.|.#.",
        "#.#|#.#|#.#|#.#|###", "#.#|#.#|#.#|#.#|.#.", "#.#|#.#|###|###|#.#", "#.#|#.#|.#.|#.#|#.#",
        "#.#|#.#|.#.|.#.|.#.", "###|..#|.#.|#..|###",
    };
    static const char *const digits[] = {
        "###|#.#|#.#|#.#|###", ".#.|##.|.#.|.#.|###", "###|..#|###|#..|###", "###|..#|.##|..#|###",
        "#.#|#.#|###|..#|..#", "###|#..|###|..#|###", "###|#..|###|#.#|###", "###|..#|.#.|.#.|.#.",
        "###|#.#|###|#.#|###", "###|#.#|###|..#|###",
    };
    // Each character takes four columns, three of ink and one of gap. Spaces and characters
    // outside A..Z and 0..9 draw nothing but still take their place, so "DATA" at x = 4 inks
    // columns 4 .. 18.
    for (; *s; s++, x += 4) {
        if (*s >= 'A' && *s <= 'Z')
            art(c, x, y, letters[*s - 'A'], colour);
        else if (*s >= '0' && *s <= '9')
            art(c, x, y, digits[*s - '0'], colour);
    }
}

// Copies the pixels, so the picture stands on its own once the canvas is gone and one canvas can
// be cut many times. `transparent` is just recorded with the picture; it changes no pixel.
standin_picture crop(const canvas &c, int x, int y, int w, int h, int transparent = 0)
{
    standin_picture p;
    p.width = w;
    p.height = h;
    p.transparent = transparent;
    p.pixels.resize((size_t)(w * h));
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            p.pixels[(size_t)(j * w + i)] = (uint8_t)get(c, x + i, y + j);
    return p;
}

standin_picture whole(const canvas &c, int transparent = 0)
{
    return crop(c, 0, 0, c.w, c.h, transparent);
}

// Tiny deterministic noise (the same on every platform).
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, and that is what keeps the result equal everywhere.
    // Changing a constant here moves the stars, the terrain and the clouds of every picture that
    // draws on it.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Uses the low 16 bits, so the result runs from 0 to 1 with both ends possible.
double noise01(uint32_t x, uint32_t y, uint32_t seed)
{
    return (hash(x, y, seed) & 0xFFFF) / 65535.0;
}

// Smooth value noise with octaves, about 0 .. 1.
double smooth(double x, double y, uint32_t seed)
{
    // Four layers are added, each twice as fine and half as strong as the one before: 0.5, 0.25,
    // 0.125, 0.0625. Their sum is 0.9375, and dividing by it brings the result back to 0 .. 1.
    double sum = 0, amp = 0.5, total = 0;
    for (int o = 0; o < 4; o++) {
        // floor rather than a plain cast keeps the fraction in 0 .. 1 for negative input too.
        int xi = (int)floor(x), yi = (int)floor(y);
        double fx = x - xi, fy = y - yi;
        // This curve is flat at 0 and 1, so the slope does not jump where one lattice cell meets
        // the next. Without it the cell grid would show as creases.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        double a = noise01((uint32_t)xi, (uint32_t)yi, seed + (uint32_t)o);
        double b = noise01((uint32_t)xi + 1, (uint32_t)yi, seed + (uint32_t)o);
        double cc = noise01((uint32_t)xi, (uint32_t)yi + 1, seed + (uint32_t)o);
        double d = noise01((uint32_t)xi + 1, (uint32_t)yi + 1, seed + (uint32_t)o);
        // Blends the four lattice corners: with both fractions 0 it gives a, and with both 1 it
        // comes down to d. `seed + o` above draws each layer from a lattice of its own.
        sum += amp * (a + (b - a) * fx + (cc - a) * fy + (a - b - cc + d) * fx * fy);
        total += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
    }
    return sum / total;
}

void stars(canvas *c, int count, uint32_t seed, int dim, int bright)
{
    // The second argument (1, 2, 3) picks separate random draws for column, row and brightness.
    // About one star in five is bright. Two stars may fall on the same pixel, so `count` is an
    // upper limit.
    for (int i = 0; i < count; i++) {
        int x = (int)(hash((uint32_t)i, 1, seed) % (uint32_t)c->w);
        int y = (int)(hash((uint32_t)i, 2, seed) % (uint32_t)c->h);
        put(c, x, y, hash((uint32_t)i, 3, seed) % 5 == 0 ? bright : dim);
    }
}

// ---- the cockpit (pictures 0, 12..15, 48, 49, 51, 108, 130, 131)

// Steel shades by name.
enum {
    // Offsets into the steel ramp, dark to light, with amber and green taken from their own ramps.
    // They serve the lamps, buttons, page frame and small pictures as well as the cockpit, so a
    // change here recolours them together.
    S_BLACK = R_STEEL,
    S_DEEP = R_STEEL + 1,
    S_DARK = R_STEEL + 3,
    S_FACE = R_STEEL + 5,
    S_MID = R_STEEL + 7,
    S_LIGHT = R_STEEL + 9,
    S_SHINE = R_STEEL + 12,
    AMBER = R_ORANGE + 12,
    AMBER_DIM = R_ORANGE + 7,
    READOUT = R_GREEN + 11,
};

// One light pixel with a dark one diagonally below it reads as a round head lit from the upper
// left; it takes a 2 x 2 spot.
void rivet(canvas *c, int x, int y)
{
    put(c, x, y, S_LIGHT);
    put(c, x + 1, y + 1, S_DEEP);
}

// A side pillar of the view frame: bright outer edge, dark inner lip.
void pillar(canvas *c, int x, int y, int h, int mirrored)
{
    // Eight columns from the outer edge inwards. The right pillar reverses their order, so both
    // bright edges face the sides of the screen.
    static const int cols[8] = {S_MID,      S_FACE + 1, S_FACE, S_FACE,
                                S_FACE - 1, S_DARK,     S_DEEP, S_BLACK};
    for (int i = 0; i < 8; i++)
        vline(c, mirrored ? x + 7 - i : x + i, y, h, cols[i]);
    // Rivets and pinstripe share a period of 20 rows counted from y. A rivet sits at row 6 of each
    // period; the stripe pauses for rows 0 .. 3 and starts again with one bright pixel at row 4.
    // For y = 9 the stripe is broken at rows 29 .. 32 and bright at 33.
    for (int j = y + 6; j < y + h - 2; j += 20)
        rivet(c, x + 3, j);
    // An amber pinstripe along the pillar.
    for (int j = y + 12; j < y + h - 10; j++)
        if ((j - y) % 20 >= 4)
            put(c, mirrored ? x + 5 : x + 2, j, (j - y) % 20 == 4 ? AMBER : AMBER_DIM);
}

// Paints rows 0 .. 8, the nine rows that are cut out as picture 108. Both the cockpit and the page
// frame call it, so the strip looks the same above either.
void top_strip(canvas *c)
{
    fill(c, 0, 0, 320, 8, S_DEEP);
    hline(c, 0, 8, 320, S_MID);
    for (int x = 0; x < 320; x += 2)
        put(c, x, 7, S_DARK);
    // Amber end marks frame the message line.
    for (int k = 0; k < 3; k++) {
        // The marks mirror each other: columns 3 and 4 on the left answer 316 and 315 on the
        // right. The outermost pair is the bright one.
        fill(c, 3 + 4 * k, 3, 2, 2, k == 0 ? AMBER : AMBER_DIM);
        fill(c, 315 - 4 * k, 3, 2, 2, k == 0 ? AMBER : AMBER_DIM);
    }
}

// Gauge track with its label at the left; the game fills and clears the 48 x h inside.
void gauge(canvas *c, int x, int y, int h, const char *label, int label_x)
{
    // The recess frame takes the row below the track, so the scale marks go one row further down,
    // at y + h + 1. They stand at 0, 12, 24, 36 and 47; the last is pulled back by one because 48
    // already lies outside the track. The middle one is amber.
    sunken(c, x, y, 48, h, C_BLACK, S_BLACK, S_MID);
    for (int k = 0; k <= 4; k++)
        put(c, x + 12 * k - (k == 4), y + h + 1, k == 2 ? AMBER : S_LIGHT);
    // Centres the five-row label on the track: with h = 3 it runs from y - 1 to y + 3.
    tiny(c, label_x, y + h / 2 - 2, label, AMBER);
}

void scanner(canvas *c)
{
    // Deep green screen with range ellipses, cross hairs and the forward sector.
    const int x0 = 96, y0 = 160, w = 128, h = 33;
    // The whole box is painted green first; the loop below then covers what lies outside the
    // ellipse with steel. Rings, cross hairs and sector lines follow on top.
    fill(c, x0, y0, w, h, R_GREEN + 0);
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            double u = (x - 160) / 62.0, v = (y - 176) / 15.5;
            double d = u * u + v * v;
            // d is 1 on the rim of the screen and grows outwards, so the housing starts at 2.2 of
            // four steel shades and darkens towards the corners.
            if (d > 1.0)
                put(c, x, y, shade(S_BLACK, 4, 2.2 - (d - 1.0) * 2, x, y));
        }
    // The inner rings have about two thirds and one third of the outer radii, 62 and 15.5, and are
    // dotted so that they stay fainter than the rim.
    ring(c, 160, 176, 62, 15.5, R_GREEN + 7);
    ring(c, 160, 176, 41, 10.3, R_GREEN + 4, 2);
    ring(c, 160, 176, 20.5, 5.2, R_GREEN + 4, 2);
    for (int x = 100; x <= 220; x += 2)
        put(c, x, 176, R_GREEN + 3);
    for (int y = 161; y <= 191; y += 2)
        put(c, 160, y, R_GREEN + 3);
    line(c, 160, 176, 128, 161, R_GREEN + 2);
    line(c, 160, 176, 192, 161, R_GREEN + 2);
    // A 3 x 3 block on the centre of the rings, with its middle pixel in the top shade of green.
    fill(c, 159, 175, 3, 3, R_GREEN + 9);  // the player
    put(c, 160, 176, READOUT + 4);
    // The bezel.
    hline(c, x0, y0, w, S_BLACK);
    // The bezel comes last because it runs along the outermost pixels of the box, over whatever
    // the screen left there.
    vline(c, x0, y0, h, S_DEEP);
    vline(c, x0 + w - 1, y0, h, S_MID);
}

void compass(canvas *c)
{
    // This corner must match the crop of picture 51, (296, 157) with 24 x 14 pixels. The box also
    // crosses row 160, so its top three rows appear again in picture 12 and the rest in picture
    // 14.
    const int x0 = 296, y0 = 157;
    fill(c, x0, y0, 24, 14, S_DEEP);
    outline(c, x0, y0, 24, 14, S_DARK);
    hline(c, x0, y0 + 13, 24, S_MID);
    disc(c, 308, 163, 6, 6, R_GREEN + 0);
    ring(c, 308, 163, 6, 6, R_GREEN + 6);
    put(c, 308, 163, R_GREEN + 5);
    put(c, 308, 157, AMBER);  // the "ahead" mark
}

// Works from large surfaces to small parts, since later painting covers earlier. Its rectangles
// are tied to the crops in standin_pictures: rows 0 .. 8 are the top strip, 9 .. 132 the pillars,
// 133 .. 148 the key bar, 149 .. 159 the instrument strip, 160 .. 192 the three panels and 193 ..
// 199 the bottom edge. Moving a part means checking which crop it then falls in.
canvas cockpit()
{
    canvas c = make(320, 200, S_FACE);
    top_strip(&c);
    pillar(&c, 0, 9, 124, 0);
    pillar(&c, 312, 9, 124, 1);

    // Key-bar row (133..148): end caps with amber pointers; the buttons cover 16..303.
    for (int side = 0; side < 2; side++) {
        int x = side ? 304 : 0;
        raised(&c, x, 133, 16, 16, S_FACE, S_LIGHT, S_DEEP);
        hline(&c, x + 2, 135, 12, S_MID);
        // The two pointers are mirror images and both point inwards, at the row of buttons.
        art(&c, x + (side ? 6 : 5), 137, side ? "..#|.##|###|.##|..#" : "#..|##.|###|##.|#..",
            AMBER);
        rivet(&c, x + 2, 145);
        rivet(&c, x + 12, 145);
    }
    // The band is 288 pixels wide, room for twelve buttons of 24. No crop takes it; just the end
    // caps are cut from these rows.
    fill(&c, 16, 133, 288, 16, S_DARK);

    // Instrument strip (149..159) with the condition lamp housing at (156, 150).
    fill(&c, 0, 149, 320, 11, S_FACE);
    hline(&c, 0, 149, 320, S_LIGHT);
    hline(&c, 0, 150, 320, S_MID);
    // The frame of this recess fills rows 149 .. 159 exactly and replaces the two bright lines in
    // its columns, so it must follow them. Its inside is 10 x 9 pixels, one column wider on each
    // side than an 8 x 8 lamp at (156, 150).
    sunken(&c, 155, 150, 10, 9, S_BLACK, S_BLACK, S_LIGHT);
    for (int x = 100; x < 150; x += 6)
        vline(&c, x, 152, 5, S_DARK);
    for (int x = 172; x < 220; x += 6)
        vline(&c, x, 152, 5, S_DARK);

    // Dashboard (160..199): left panel, scanner, right panel.
    fill(&c, 0, 160, 320, 40, S_FACE);
    for (int x = 2; x < 96; x += 4)
        put(&c, x, 198, S_DARK);
    hline(&c, 0, 199, 320, S_DEEP);
    static const struct {
        int y;
        const char *label;
    } left[6] = {{159, "FS"}, {166, "AS"}, {173, "FU"}, {180, "CT"}, {187, "LT"}, {194, "AL"}};
    // The rows are seven apart, which leaves room for track, frame and scale marks. The last
    // gauge, at 194, falls in the bottom piece, picture 15.
    for (const auto &g : left)
        gauge(&c, 44, g.y, 3, g.label, 33);
    // A grille at the panel's left edge.
    sunken(&c, 4, 158, 22, 38, S_DEEP, S_BLACK, S_MID);
    for (int y = 160; y < 195; y += 3)
        hline(&c, 6, y, 18, S_DARK);
    for (int y = 160; y < 195; y += 9)
        hline(&c, 6, y, 3, AMBER_DIM);

    scanner(&c);

    // Right panel: speed, roll, pitch, the four energy banks, missiles, lamps, compass.
    gauge(&c, 228, 159, 3, "SP", 279);
    gauge(&c, 228, 166, 4, "RL", 279);
    gauge(&c, 228, 173, 4, "PT", 279);
    // Column 252 is the middle of the 48-pixel track, where k = 2 puts the amber mark below it;
    // this adds one above.
    for (int y = 166; y <= 173; y += 7)
        put(&c, 228 + 24, y - 2, AMBER);  // centre of the steering scales
    // The banks are counted from the bottom: b = 0 is at row 196 and the others are 5 rows higher
    // each, at 191, 186 and 181. The bottom one gets the bright mark.
    for (int b = 0; b < 4; b++)
        sunken(&c, 228, 196 - 5 * b, 48, 2, C_BLACK, S_BLACK, S_MID);
    for (int b = 0; b < 4; b++)
        put(&c, 277, 196 - 5 * b, b == 0 ? AMBER : AMBER_DIM);
    // 31 pixels hold four 7-pixel missile icons with one pixel between them (4 * 7 + 3).
    sunken(&c, 283, 179, 31, 6, S_BLACK, S_BLACK, S_MID);
    // 15 pixels hold two 7 x 6 lamps with a gap of one. The recess crosses row 193, so it is
    // divided between pictures 14 and 15.
    sunken(&c, 293, 191, 15, 6, S_BLACK, S_BLACK, S_MID);
    compass(&c);
    // Panel seams.
    vline(&c, 95, 160, 33, S_DEEP);
    vline(&c, 224, 160, 33, S_LIGHT);
    return c;
}

// ---- lamps and small dashboard pictures

standin_picture lamp(int w, int h, int ramp, int lit)
{
    canvas c = make(w, h, S_BLACK);
    // For an even size the centre falls between two pixels, 3.5 for a width of 8, which keeps the
    // lamp symmetric.
    double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double u = (x - cx) / (w / 2.0), v = (y - cy) / (h / 2.0);
            double d = u * u + v * v;
            if (d > 1.05)
                continue;
            // A lit lamp starts at shade 13 in the middle and loses 7 towards the rim; the (u + v)
            // term shifts the bright part to the upper left. An unlit one stays between 3 and
            // about 1, so it is still visible against the black housing.
            double s = lit ? 13 - d * 7 - (u + v) * 2 : 3 - d * 2;
            put(&c, x, y, shade(ramp, 16, s, x, y));
        }
    // A single glint in the top shade, up and left of the middle: at (2, 2) in an 8 x 8 lamp.
    if (lit)
        put(&c, (int)cx - 1, (int)cy - 1, ramp + 15);
    return whole(c);
}

standin_picture missile_icon(int state)
{
    canvas c = make(7, 6, S_BLACK);
    if (state == 0) {  // empty pylon
        hline(&c, 1, 2, 5, S_DARK);
        hline(&c, 1, 3, 5, S_DARK);
        return whole(c);
    }
    // State 1 gives a green missile and any other state but 0 a red one. The second drawing shares
    // the first one's grid and recolours just the nose.
    int body = state == 1 ? R_GREEN + 11 : R_RED + 12;
    art(&c, 0, 1, ".####..|#######|.####..", body);
    art(&c, 0, 1, ".......|......#|.......", state == 1 ? R_GREEN + 15 : R_YELLOW + 14);
    put(&c, 1, 2, state == 1 ? R_GREEN + 6 : R_RED + 6);
    hline(&c, 1, 5, 5, S_DARK);
    return whole(c);
}

// Laser sights, centred on (8, 8) of 17 x 17, drawn over the space view.
standin_picture sight(int type)
{
    canvas c = make(17, 17);
    int col = type == 0 ? R_GREEN + 12 : type == 1 ? AMBER : type == 2 ? R_YELLOW + 12 : R_RED + 13;
    // The arms start three pixels from the centre and run to the edge, leaving two clear pixels
    // round the middle dot so that a target can be seen there. Pixels left at 0 belong to the
    // transparent part of the picture.
    int gap = 3;
    for (int k = gap; k <= 8; k++) {
        put(&c, 8 - k, 8, col);
        put(&c, 8 + k, 8, col);
        put(&c, 8, 8 - k, col);
        put(&c, 8, 8 + k, col);
    }
    // Type 1 adds four corner brackets, three pixels along each side, on the square from 3 to 13.
    if (type == 1)
        for (int k = 0; k < 3; k++) {
            put(&c, 3 + k, 3, col), put(&c, 3, 3 + k, col);
            put(&c, 13 - k, 3, col), put(&c, 13, 3 + k, col);
            put(&c, 3 + k, 13, col), put(&c, 3, 13 - k, col);
            put(&c, 13 - k, 13, col), put(&c, 13, 13 - k, col);
        }
    if (type == 2)
        ring(&c, 8, 8, 5, 5, col, 2);
    if (type == 3) {
        line(&c, 8, 2, 14, 8, col);
        line(&c, 14, 8, 8, 14, col);
        line(&c, 8, 14, 2, 8, col);
        line(&c, 2, 8, 8, 2, col);
        // Takes the horizontal arms back to 0 inside the diamond, whose side corners are at
        // columns 2 and 14. The parts from 6 to 8 pixels out remain, and so do the vertical arms.
        for (int k = 3; k <= 5; k++)
            put(&c, 8 - k, 8, 0), put(&c, 8 + k, 8, 0);
    }
    put(&c, 8, 8, col);
    return whole(c, 1);
}

// ---- key-bar buttons (pictures 16..47: the empty button, then commands 1..31; the sell
// button is STANDIN_SELL_ICON)

const char *const icon_art[32] = {
    "",
    // 1 launch / cockpit: a ship climbing
    ".....#.....|....###....|....#.#....|...##.##...|..#######..|.##.###.##.|##...#...##|#....#...."
    "#",
    // 2 market: a crate
    "..#######..|.#.....#.#.|#######..#.|#.#.#.#..#.|#.#.#.#.#..|#.#.#.#.#..|#######....",
    // 3 status: the commander
    "....###....|...#####...|...#####...|....###....|..#######..|.#########.|.#########.",
    // 4 chart: stars and a cursor
    "#.....#....|.......#...|...#.......|..###..#...|...#.......|#.......#..|.....#....#",
    // 5 view: an eye
    "...#####...|.##.....##.|#...###...#|#..#####..#|#...###...#|.##.....##.|...#####...",
    // 6 jammer: waves round a dot
    ".#.......#.|#..#...#..#|#.#..#..#.#|#.#.###.#.#|#.#..#..#.#|#..#...#..#|.#.......#.",
    // 7 missile target: a lock ring
    "....###....|..#..#..#..|.#...#...#.|.####.####.|.#...#...#.|..#..#..#..|....###....",
    // 8 fire missile
    "...........|......#....|##..######.|#############|##..######.|......#....|...........",
    // 9 shock charge: a burst
    "#....#....#|.#...#...#.|..#..#..#..|....###....|####.#.####|....###....|..#..#..#..|.#...#...#"
    ".",
    // 10 escape capsule: a pod leaving
    "......##...|.....####..|....######.|....######.|.....####..|.#.#..##...|#.#.#......",
    // 11 jump drive: chevrons
    "#...#...#..|.#...#...#.|..#...#...#|.#...#...#.|#...#...#..",
    // 12 buy: into the crate
    ".....#.....|.....#.....|...#.#.#...|....###....|.#########.|.#.......#.|.#########.",
    // 13 data: a ringed planet
    "......###..|....#####..|#..#######.|.#.######.#|..#.####.#.|...#..##.#.|....###..#.",
    // 14 hyperspace: rings and an arrow
    "..#####....|.#.....#...|#..###..#..|#.#...#.####|#..###..#..|.#.....#...|..#####....",
    // 15 galactic drive: a spiral
    "...####....|..#....#...|.#..##..#..|.#.#..#.#..|.#..#.##...|..#.......#|...#######.",
    // 16 find: a magnifier
    "...###.....|..#...#....|.#.....#...|.#.....#...|..#...#....|...####....|......##...|.......##."
    ".",
    // 17 find by name
    "",
    // 18 home: a house
    ".....#.....|....###....|...#####...|..#######..|...#...#...|...#.#.#...|...#.#.#...",
    // 19 equipment: a spanner
    "........##.|.......#..#|......#..#.|.....#..#..|....#..#...|.##...#....|#..#.#.....|#...#....."
    ".|.###.......",
    // 20 save: an arrow down beside a disk
    "..#...#######|..#...#.###.#|..#...#.###.#|#####.#.....#|.###..#.###.#|..#...#.###.#|......####"
    "###",
    // 21 load: an arrow up beside a disk
    "..#...#######|.###..#.###.#|#####.#.###.#|..#...#.....#|..#...#.###.#|..#...#.###.#|......####"
    "###",
    // 22 keys: a keyboard
    "###########|#.#.#.#.#.#|###########|#.#.#.#.#.#|###########|#...#####.#|###########",
    // 23 joystick
    "....###....|....###....|.....#.....|.....#.....|..#######..|.#########.|.#########.",
    // 24 mouse
    "....###....|...#.#.#...|...#.#.#...|...#####...|...#####...|...#####...|....###....",
    // 25 stop when steered against: arrows against a bar
    "....#.#....|...#..#..#.|..#...#...#|.######.##|..#...#...#|...#..#..#.|....#.#....",
    // 26 self centring: arrows into a dot
    "#.........#|.#.......#.|..#.....#..|.....#.....|..#.....#..|.#.......#.|#.........#",
    // 27 invert pitch: up and down
    "..#.....#..|.###....#..|#.#.#...#..|..#...#.#.#|..#....###.|..#.....#..",
    // 28 invert steering: left and right
    "..#........|.#.........|###########|.#.......#.|.........#.|###########|.........#.",
    // 29 sound: a note
    "......####.|......#..#.|......#..#.|......#..#.|...####.##.|..#####.##.|...###.....",
    // 30 back to the title: a turn-back arrow
    "...#.......|..##.......|.#######...|..##....#..|...#.....#.|.........#.|.....####..",
    // 31 quit: the power sign
    ".....#.....|..#..#..#..|.#...#...#.|#....#....#|#.........#|.#.......#.|..#######..",
};

// Sell: a broad arrow rising out of an open crate (buying drops a thin one into a shut one).
const char *const sell_art =
    ".....#.....|...#####...|..#######..|....###....|.#..###..#.|.#..###..#.|.#.......#.|.#########"
    ".";

// The button of `command`, showing `drawing` when given instead of the command's own.
standin_picture button(int command, const char *drawing = nullptr)
{
    canvas c = make(24, 16);
    // The plate is 23 pixels wide and the 24th column is black, which keeps buttons set side by
    // side apart.
    raised(&c, 0, 0, 23, 16, S_FACE, S_LIGHT, S_DEEP);
    vline(&c, 23, 0, 16, S_BLACK);
    hline(&c, 1, 1, 21, S_MID);
    if (command == 0) {
        fill(&c, 2, 2, 19, 12, S_DARK);
        return whole(c);
    }
    fill(&c, 2, 2, 19, 12, S_DEEP);
    hline(&c, 2, 13, 19, S_DARK);
    // Command 17 has an empty entry in icon_art and is drawn from font letters and a small mark
    // instead, so it must return before the table is used.
    if (command == 17) {
        text(&c, 4, 4, "Az", AMBER, S_BLACK);
        art(&c, 15, 4, "##.|#.#|##.|..#", AMBER);
        return whole(c);
    }
    // The table ends at 31. The sell button passes 32, which works because it brings its own
    // drawing and the table is then not read. A call without a drawing must keep `command` within
    // 0 .. 31.
    const char *a = drawing ? drawing : icon_art[command];
    // One more row than there are separators. With the width this centres the icon in the 19 x 12
    // face: the crate of command 2 is 11 x 7 and goes to x = 2 + 4, y = 2 + 2.
    int w = art_width(a), h = 1;
    for (const char *p = a; *p; p++)
        h += *p == '|';
    int x = 2 + (19 - w) / 2, y = 2 + (12 - h) / 2;
    // The shadow goes first, one pixel down and right, so that the amber drawing covers it where
    // they overlap.
    art(&c, x + 1, y + 1, a, S_BLACK);
    art(&c, x, y, a, AMBER);
    return whole(c);
}

// ---- the page frame (pictures 133..136; the sides 130, 131 and the top strip 108 are shared
// with the cockpit)

canvas page_frame()
{
    canvas c = make(320, 200, S_FACE);
    top_strip(&c);
    // The pillars start at row 9 just as in the cockpit. The page takes its upper 124 rows from
    // the cockpit's crops and rows 133 .. 183 from here, so another start would put the rivets and
    // the stripe out of step at the join.
    pillar(&c, 0, 9, 175, 0);
    pillar(&c, 312, 9, 175, 1);
    for (int side = 0; side < 2; side++) {
        int x = side ? 304 : 0;
        // The corner blocks begin at row 184, right below the pillars, and are cut out as the 16 x
        // 16 pictures 135 and 136.
        raised(&c, x, 184, 16, 16, S_FACE, S_LIGHT, S_DEEP);
        hline(&c, x + 1, 184, 14, S_MID);
        for (int k = 0; k < 3; k++)
            hline(&c, x + 3, 188 + 3 * k, 10, k == 0 ? AMBER : S_DARK);
        rivet(&c, x + 3, 197);
        rivet(&c, x + 11, 197);
    }
    return c;
}

// ---- the status-page ship (pictures 55, 56 and the equipment drawn on it)

canvas ship_side()
{
    // 264 x 37 canvas at screen (32, 144): nose at the left, engines at the right.
    canvas c = make(264, 37);
    for (int y = 0; y < 37; y++)
        for (int x = 0; x < 264; x++) {
            // Hull outline: a wedge from the nose to a blunt stern.
            double t = x / 263.0;
            // The hull is the space between two curves. At the nose top is 22 and bottom 24; at
            // the far right they would reach 4 and 32, but the trim past column 250 pulls them in
            // to about 11.8 and 26.8, which makes the stern blunt.
            double top = 22 - 18 * pow(t, 0.45), bottom = 24 + 8 * pow(t, 0.6);
            if (x > 250)
                top += (x - 250) * 0.6, bottom -= (x - 250) * 0.4;
            if (y < top || y > bottom)
                continue;
            double v = (y - top) / (bottom - top + 0.01);
            // v runs from 0 at the upper edge to nearly 1 at the lower one, so the shade falls
            // from 11 to about 3. The top eighth or so gets 3 more as a highlight.
            double s = 11 - v * 8 + (v < 0.12 ? 3 : 0);
            put(&c, x, y, shade(R_STEEL, 16, s, x, y));
        }
    // Canopy, hull lines, engine glow, the name band.
    for (int x = 40; x < 92; x++) {
        // Repeats the hull's top curve so that the canopy sits on it, as the panel lines below do
        // too. Change the curve in all three places or they come apart.
        int top = (int)ceil(22 - 18 * pow(x / 263.0, 0.45));
        double u = (x - 66) / 26.0;
        // A half ellipse 5 pixels high at column 66. u stays within -1 .. 1 for columns 40 .. 92;
        // a wider loop would take the root of a negative number.
        int h = (int)(5 * sqrt(1 - u * u));
        for (int y = top - h; y <= top; y++)
            put(&c, x, y, shade(R_BLUE, 16, 13 - (y - top + h) * 1.5 - (x - 40) * 0.08, x, y));
    }
    line(&c, 8, 22, 250, 22, S_DARK);
    for (int x = 60; x < 250; x += 38)
        line(&c, x, (int)(22 - 18 * pow(x / 263.0, 0.45)) + 1, x, 30, S_DARK);
    // The band repeats every six pixels, four amber and two dark.
    for (int x = 90; x < 200; x++)
        put(&c, x, 25, x % 6 < 4 ? AMBER_DIM : S_DARK);
    for (int y = 8; y < 30; y += 4)
        fill(&c, 256, y, 8, 3, shade(R_ORANGE, 16, 14 - abs(y - 18) * 0.4, 256, y));
    return c;
}

standin_picture small_art(const char *rows, int colour, int detail_colour = -1,
                          const char *detail = NULL)
{
    // The canvas is sized from `rows` alone. `detail` is drawn on the same grid in the second
    // colour and is cut off where it is larger. Dots that neither drawing inks stay 0 in a picture
    // marked transparent.
    int w = art_width(rows), h = 1;
    for (const char *p = rows; *p; p++)
        h += *p == '|';
    canvas c = make(w, h);
    art(&c, 0, 0, rows, colour);
    if (detail)
        art(&c, 0, 0, detail, detail_colour);
    return whole(c, 1);
}

// Laser on a mount: 4 types, 4 directions (forward, back, up, down).
standin_picture laser(int type, int dir)
{
    static const int colours[4] = {R_RED + 12, R_ORANGE + 13, R_YELLOW + 12, R_VIOLET + 13};
    canvas c = make(8, 5);
    int col = colours[type];
    if (dir < 2) {
        // Forward points left, because ship_side has its nose there: the mount takes columns 3 ..
        // 7 and the barrel 0 .. 3. Back is the mirror image. The yellow pixel marks the muzzle in
        // each direction.
        fill(&c, dir == 0 ? 3 : 0, 1, 5, 3, S_MID);
        hline(&c, dir == 0 ? 0 : 4, 2, 4, col);
        put(&c, dir == 0 ? 0 : 7, 2, R_YELLOW + 15);
    } else {
        // Up has the mount in rows 2 .. 4 and the muzzle at row 0; down has the mount in rows 0 ..
        // 2 and the muzzle at row 4.
        fill(&c, 2, dir == 2 ? 2 : 0, 4, 3, S_MID);
        vline(&c, 4, dir == 2 ? 0 : 2, 3, col);
        put(&c, 4, dir == 2 ? 0 : 4, R_YELLOW + 15);
    }
    return whole(c, 1);
}

standin_picture front_laser(int type)
{
    static const int colours[4] = {R_RED + 12, R_ORANGE + 13, R_YELLOW + 12, R_VIOLET + 13};
    canvas c = make(14, 6);
    // The housing comes first so that the barrel can run one pixel into its light edge and look
    // attached.
    raised(&c, 6, 1, 8, 5, S_MID, S_SHINE, S_DARK);
    hline(&c, 0, 2, 7, colours[type]);
    // The lower line of the barrel gets shorter with the type, 7, 6, 5 and 4 pixels, so types
    // differ in shape as well as colour.
    hline(&c, 0, 3, 7 - type, colours[type] - 3);
    put(&c, 0, 2, R_YELLOW + 15);
    return whole(c, 1);
}

// ---- data page: planet views (109..120), inhabitants (121..129), emblem (132), pieces

standin_picture planet_view(int k)
{
    // Twelve kinds of world seen from orbit against the stars.
    static const struct {
        int ramp;     // surface colour
        int ramp2;    // second surface colour
        double land;  // share of ramp2
        int clouds;
    } kinds[12] = {
        {R_BLUE, R_GREEN, 0.45, 1},   {R_BLUE, R_SAND, 0.4, 1},   {R_SAND, R_BROWN + 10, 0.5, 0},
        {R_TEAL, R_GREY, 0.5, 1},     {R_RED, R_ORANGE, 0.5, 0},  {R_GREEN, R_SAGE, 0.5, 1},
        {R_LAVENDER, R_GREY, 0.4, 1}, {R_BLUE, R_TEAL, 0.5, 1},   {R_ORANGE, R_YELLOW, 0.45, 0},
        {R_GREY, R_LAVENDER, 0.4, 0}, {R_VIOLET, R_PINK, 0.5, 1}, {R_SAGE, R_GREEN, 0.55, 1},
    };
    canvas c = make(80, 56);
    stars(&c, 40, 700 + (uint32_t)k, S_LIGHT, C_WHITE);
    // The sphere reaches down to row 64 on a canvas of 56 rows, so its lower part is cut off. It
    // is painted after the stars and hides those behind it.
    double cx = 46, cy = 34, r = 30;
    for (int y = 0; y < 56; y++)
        for (int x = 0; x < 80; x++) {
            double u = (x - cx) / r, v = (y - cy) / r;
            double d = u * u + v * v;
            if (d > 1)
                continue;
            double z = sqrt(1 - d);
            double light = -u * 0.6 - v * 0.45 + z * 0.65;
            if (light < 0)
                light = 0;
            // The pattern is sampled at another place and with another seed for each k, so two
            // worlds with the same colours still differ. The divisors 9 and 7 stretch the land
            // slightly sideways.
            double n = smooth(x / 9.0 + k * 3, y / 7.0, 90 + (uint32_t)k);
            int ramp = n > 1 - kinds[k].land ? kinds[k].ramp2 : kinds[k].ramp;
            // Not all ramps have 16 shades: this brown one is used for 6 and pink for 10. The
            // right length keeps shade from running on into the colours that follow.
            int len = ramp == R_BROWN + 10 ? 6 : ramp == R_PINK ? 10 : 16;
            double s = light * (len - 2);
            // Clouds replace ramp and length together, and start at shade 9, so they stay pale
            // even on the dark side. They use flatter noise than the land, which gives streaks.
            if (kinds[k].clouds && smooth(x / 5.0, y / 3.0, 300 + (uint32_t)k) > 0.62)
                ramp = R_GREY, len = 16, s = 9 + light * 6;
            put(&c, x, y, shade(ramp, len, s, x, y));
        }
    ring(&c, cx, cy, r + 0.5, r + 0.5, R_TEAL + 4, 1);
    return whole(c);
}

// Eight kinds of inhabitant and the human, as head-and-shoulders portraits, 40 x 44.
standin_picture inhabitant(int kind)
{
    canvas c = make(40, 44, R_STEEL + 1);
    // The backdrop darkens from 4.5 at the top to about 1 at the bottom, within the first six
    // steel shades.
    for (int y = 0; y < 44; y++)
        for (int x = 0; x < 40; x++)
            put(&c, x, y, shade(R_STEEL, 6, 4.5 - y * 0.08, x, y));
    outline(&c, 0, 0, 40, 44, S_MID);
    static const int skins[9] = {R_GREEN, R_TEAL, R_ORANGE,   R_YELLOW, R_SAND,
                                 R_PINK,  R_RED,  R_LAVENDER, R_SAND};
    int skin = skins[kind];
    int top = skin == R_PINK ? 9 : 15;  // pink skins run to shade 9 only
    // Shoulders.
    for (int y = 30; y < 43; y++)
        for (int x = 4; x < 36; x++) {
            // The half width grows from 14 at row 30 to 20 at row 42. Rows stop before 43 so that
            // the frame stays whole, and the head is painted later over the neck. Just the human
            // wears blue.
            double u = (x - 20) / (14.0 + (y - 30) * 0.5);
            if (fabs(u) <= 1)
                put(&c, x, y,
                    shade(kind == 8 ? R_BLUE : R_GREY, 16, 9 - fabs(u) * 4 - (y - 30) * 0.2, x, y));
        }
    // Head shape by kind.
    double hw = 9, hh = 11, hy = 17;
    if (kind == 1)
        hw = 12, hh = 9;  // wide, frog-like
    if (kind == 2)
        hw = 8, hh = 12;  // bird-like
    if (kind == 3)
        hw = 7, hh = 13;  // insect
    if (kind == 5)
        hw = 11, hh = 12, hy = 19;  // slug
    if (kind == 6)
        hw = 12, hh = 8, hy = 20;  // crustacean
    for (int y = 0; y < 44; y++)
        for (int x = 0; x < 40; x++) {
            double u = (x - 20) / hw, v = (y - hy) / hh;
            if (u * u + v * v <= 1) {
                double light = 0.7 - u * 0.4 - v * 0.5;
                // The light can exceed 1 at the upper left, where shade cuts it to the top of the
                // ramp. `top + 1` is the number of shades, 10 for pink and 16 for the others.
                put(&c, x, y, shade(skin, top + 1, light * top, x, y));
            }
        }
    int eye = kind == 3 ? R_RED + 12 : kind == 5 ? R_YELLOW + 14 : C_WHITE;
    // Features go on after the head and cover it. Kinds 0 .. 7 have their own case and the human,
    // kind 8, takes the default.
    switch (kind) {
    case 0:  // lizard: slit eyes, crest
        art(&c, 14, 15, "###.....###", eye);
        // The pupils come second and land on columns 15 and 23, the middles of the two three-pixel
        // eyes.
        art(&c, 15, 15, "#.......#", C_BLACK);
        for (int k = 0; k < 5; k++)
            put(&c, 20, 4 + k * 2, skin + 15);
        hline(&c, 16, 23, 8, skin + 3);
        break;
    case 1:  // frog: big round eyes on top
        disc(&c, 13, 10, 3, 3, eye), disc(&c, 27, 10, 3, 3, eye);
        put(&c, 13, 10, C_BLACK), put(&c, 27, 10, C_BLACK);
        hline(&c, 12, 21, 16, skin + 3);
        break;
    case 2:  // bird: beak and crest
        art(&c, 15, 14, "##....##", eye);
        art(&c, 18, 18, "####|.##.|.##.|..#.", R_YELLOW + 13);
        for (int k = 0; k < 4; k++)
            line(&c, 20, 7, 14 + 4 * k, 1, skin + 12);
        break;
    case 3:  // insect: compound eyes, antennae, mandibles
        disc(&c, 15, 14, 2.5, 3.5, eye), disc(&c, 25, 14, 2.5, 3.5, eye);
        line(&c, 17, 5, 11, 0, skin + 12), line(&c, 23, 5, 29, 0, skin + 12);
        art(&c, 16, 25, "#......#|.#....#.", skin + 2);
        break;
    case 4:  // feline: ears, whiskers
        art(&c, 11, 3, "#................#|##..............##|###............###", skin + 12);
        art(&c, 15, 14, "##....##", R_GREEN + 13);
        line(&c, 8, 20, 16, 21, S_SHINE), line(&c, 32, 20, 24, 21, S_SHINE);
        put(&c, 20, 20, R_PINK + 6);
        break;
    case 5:  // slug: eye stalks
        line(&c, 16, 9, 13, 2, skin + 8), line(&c, 24, 9, 27, 2, skin + 8);
        disc(&c, 13, 2, 1.5, 1.5, eye), disc(&c, 27, 2, 1.5, 1.5, eye);
        hline(&c, 15, 24, 10, skin + 2);
        break;
    case 6:  // crustacean: shell ridges, claws
        for (int k = 0; k < 3; k++)
            hline(&c, 11 + k, 14 + 3 * k, 18 - 2 * k, skin + 4);
        art(&c, 15, 18, "#........#", eye);
        art(&c, 1, 10, "##....|#.#...|##....", skin + 10);
        art(&c, 33, 10, "....##|...#.#|....##", skin + 10);
        break;
    case 7:  // fungoid: a cap with spots
        // The ellipse is centred on row 13 and the loop ends there, so just its upper half is
        // painted: a dome with a flat brim over the top of the head.
        for (int y = 3; y < 14; y++)
            for (int x = 5; x < 35; x++) {
                double u = (x - 20) / 15.0, v = (y - 13) / 10.0;
                if (u * u + v * v <= 1)
                    put(&c, x, y, shade(R_VIOLET, 16, 10 - v * 3, x, y));
            }
        disc(&c, 14, 8, 1.5, 1.5, C_WHITE), disc(&c, 24, 6, 1.5, 1.5, C_WHITE);
        art(&c, 16, 18, "#......#", C_BLACK);
        break;
    default:  // human: hair, eyes, mouth
        // The loop stops at row 11, above the ellipse's centre, so the hair covers the crown
        // alone. Two browns alternate like a chessboard for texture.
        for (int y = 5; y < 12; y++)
            for (int x = 11; x < 30; x++) {
                double u = (x - 20) / 9.5, v = (y - 13) / 8.0;
                if (u * u + v * v <= 1)
                    put(&c, x, y, R_BROWN + 11 + (x + y) % 2);
            }
        art(&c, 16, 16, "##...##", C_BLACK);
        hline(&c, 18, 23, 5, R_RED + 8);
        break;
    }
    return whole(c);
}

// ---- the title picture (palette 1)

standin_picture title_picture()
{
    // Painted from back to front: sky, nebula, stars, sun, planet, and the lettering last. All
    // ramps here are the title's own except where steel is not needed, so the picture has to be
    // shown with palette 1.
    canvas c = make(320, 200);
    // Sky with a rose nebula drifting across it.
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            // The sky brightens downwards: noise spreads it over 4 .. 14 at the top and about 22
            // .. 32 at the bottom.
            double sky = 4 + y * 0.09 + smooth(x / 40.0, y / 30.0, 11) * 10;
            put(&c, x, y, shade(T_SKY, 64, sky, x, y));
            // The nebula follows a slanted line from row 70 at the left edge to about row 150 at
            // the right. Noise must exceed 0.42 to show, and each 18 rows away from the line raise
            // that by 0.1, so the cloud thins out on both sides.
            double neb = smooth(x / 28.0, y / 18.0, 23) - 0.42 - fabs(y - 70 - x * 0.25) / 180.0;
            if (neb > 0)
                put(&c, x, y, shade(T_NEBULA, 32, neb * 70, x, y));
        }
    for (int i = 0; i < 260; i++) {
        int x = (int)(hash((uint32_t)i, 7, 5) % 320), y = (int)(hash((uint32_t)i, 8, 5) % 200);
        int b = (int)(hash((uint32_t)i, 9, 5) % 16);
        put(&c, x, y, T_CHROME + 12 + b);
        // One star in sixteen, the brightest, gets four neighbours and becomes a cross. put cuts
        // off any arm beyond the edge.
        if (b == 15)
            put(&c, x - 1, y, T_CHROME + 14), put(&c, x + 1, y, T_CHROME + 14),
                put(&c, x, y - 1, T_CHROME + 14), put(&c, x, y + 1, T_CHROME + 14);
    }
    // A distant sun behind the planet's limb, and the planet filling the lower left.
    const double pcx = 110, pcy = 330, pr = 220;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            double dx = x - pcx, dy = y - pcy, d = sqrt(dx * dx + dy * dy);
            // The sun rising behind the limb: a white core fading through gold into the sky.
            double sun = sqrt((x - 250.0) * (x - 250.0) + (y - 152.0) * (y - 152.0) * 1.2);
            // The test on d lets the planet hide the lower part of the sun. The sun's centre at
            // (250, 152) is about eight rows above the limb.
            if (d > pr && sun < 48) {
                double g = (48 - sun) / 48;
                // The halo dissolves by dropping pixels. Within about 16 pixels of the centre all
                // are painted; at 24 pixels g is 0.5 and 11 of 16 are painted, the others keeping
                // the sky.
                if (g * 1.6 > bayer(x, y) + 0.1)
                    put(&c, x, y, shade(T_GLOW, 32, g * g * 40, x, y));
            }
            if (d <= pr) {
                double rim = (pr - d);
                // The light fades over 40 pixels from the limb inwards, with a little more on the
                // right, towards the sun. The outermost 2.5 pixels are set to the brightest shades
                // below.
                double light = 1.0 - rim / 40.0 + (dx > 0 ? dx / 500.0 : 0);
                double land = smooth(x / 22.0, y / 9.0, 41);
                double s = (light < 0 ? 0 : light) * 50 + land * 10;
                if (rim < 2.5)
                    s = 63;
                put(&c, x, y, shade(T_PLANET, 64, s, x, y));
            }
            // A thin haze outside the limb, from shade 58 at the edge down to 13 five pixels out.
            // It is painted after the sun and crosses in front of it.
            if (d > pr && d < pr + 5)
                put(&c, x, y, shade(T_PLANET, 64, 58 - (d - pr) * 9, x, y));
        }
    // The name in chrome letters, six pixels to a font dot.
    const char *name = "FARFOLD";
    const int scale = 6;
    // Takes one dot's width off the measured total, so that the gap after the last letter does not
    // push the name off centre.
    int w = text_width(name) * scale - scale;
    int x0 = (320 - w) / 2, y0 = 24;
    // Each pass goes through the whole word. If letters were finished one at a time, the dark
    // outline of each would cut into the face of the letter before it.
    for (int pass = 0; pass < 3; pass++) {
        int x = x0;
        for (const char *p = name; *p; p++) {
            uint8_t rows[8];
            int adv = standin_glyph((unsigned char)*p, rows);
            for (int r = 0; r < 8; r++)
                for (int b = 0; b < 8; b++) {
                    if (!(rows[r] & (0x80 >> b)))
                        continue;
                    for (int j = 0; j < scale; j++)
                        for (int i = 0; i < scale; i++) {
                            int px = x + b * scale + i, py = y0 + r * scale + j;
                            if (pass == 0) {  // dark outline and drop shadow
                                for (int o = -1; o <= 3; o++)
                                    put(&c, px + o, py + o, T_SKY + 1);
                                put(&c, px - 1, py, T_SKY + 1), put(&c, px, py - 1, T_SKY + 1);
                            } else if (pass == 1) {
                                double t = (py - y0) / (7.0 * scale);
                                // The shade falls from 31 at the top to 11 at half height, drops
                                // to 6 and climbs again to 24 at the seventh dot. The sudden step
                                // looks like a horizon mirrored in metal.
                                double s = t < 0.5 ? 31 - t * 40 : 6 + (t - 0.5) * 36;
                                put(&c, px, py, shade(T_CHROME, 32, s, px, py));
                            } else if (i == 0 && !(b > 0 && (rows[r] & (0x80 >> (b - 1))))) {
                                put(&c, px, py, T_CHROME + 31);  // lit left edges
                            }
                        }
                }
            x += adv * scale;
        }
    }
    const char *sub = "A JOURNEY BETWEEN THE STARS";
    text(&c, (320 - text_width(sub)) / 2, 74, sub, T_GLOW + 28, T_SKY + 1);
    return whole(c);
}

// ---- the top-rating picture (palette 2)

standin_picture rating_picture()
{
    canvas c = make(320, 200);
    const double cx = 160, cy = 88;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            // Rows count 1.2 times, so a distance of 54 reaches 54 pixels sideways but 45 rows up
            // or down. The medal loop uses the same measure and stays in line with the rays.
            double dx = x - cx, dy = (y - cy) * 1.2, d = sqrt(dx * dx + dy * dy);
            double a = atan2(dy, dx);
            // Swings between 0 and 1 sixteen times round the circle, one ray for each.
            double ray = 0.5 + 0.5 * cos(a * 16);
            double s = 50 - d * 0.25 + ray * 10;
            put(&c, x, y, shade(G_BACK, 64, s, x, y));
            // The first factor rises from 0 at a ray's edge to 1 along its middle; the second
            // falls from 1 at distance 60 to 0 at 170. Comparing with the dither threshold thins
            // the ray out at its sides and its far end.
            double beam = (ray - 0.8) / 0.2 * (170 - d) / 110;
            if (ray > 0.8 && d > 56 && d < 170 && beam > bayer(x, y))
                put(&c, x, y, shade(G_LIGHT, 32, beam * 30, x, y));
        }
    // Ribbon tails behind the medal.
    for (int side = -1; side <= 1; side += 2)
        for (int y = 100; y < 170; y++)
            for (int k = 0; k < 22; k++) {
                // Each tail is 22 pixels wide and drifts outwards by 0.35 pixel a row, from 8 off
                // the middle at row 100 to about 32 at row 169. The first rows end up under the
                // medal, which is painted next.
                int x = (int)(cx + side * (8 + (y - 100) * 0.35) + k - 11);
                double s = 20 - k * 0.5 + (k == 0 || k == 21 ? -8 : 0);
                // Below row 160 the cut widens by one pixel on each side per row, which leaves a
                // swallowtail.
                if (y > 160 && abs(k - 11) < (y - 160))
                    continue;  // notched ends
                put(&c, x, y, shade(G_RED, 32, s, x, y));
            }
    // The medal: a gold star on a gold disc.
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            double dx = x - cx, dy = (y - cy) * 1.2, d = sqrt(dx * dx + dy * dy);
            if (d > 54)
                continue;
            // The quarter turn makes the angle 0 straight up, so that one point of the star stands
            // upright.
            double a = atan2(dy, dx) + 1.5707963;
            // Position within one fifth of the circle, 0 .. 1. Adding 100 keeps the value
            // positive, since fmod would return a negative remainder for the angles below 0.
            double t = fmod(a * 5 / 6.283185307179586 + 100.0, 1.0);
            // At t = 0 the star reaches 46, its tip; halfway to the next tip it is 20. The power
            // above 1 bends the sides inwards.
            double star = 20 + 26 * pow(fabs(t - 0.5) * 2, 1.6);
            double light = 0.5 - dx / 150 - dy / 120;
            double s;
            // From the outside in: the raised rim beyond 50, the star, and the darker field, which
            // has a bright ring from 46 to 50. Inside the star each arm is light on one half and
            // dark on the other, which makes it look folded.
            if (d > 50)
                s = 20 + light * 30;
            else if (d < star)
                s = 40 + light * 40 + (fmod(a * 5 / 6.2831853 + 10, 1.0) < 0.5 ? 8 : -6);
            else
                s = 18 + light * 24 + (d > 46 ? 10 : 0);
            put(&c, x, y, shade(G_GOLD, 64, s, x, y));
        }
    // A dark band with its darkest rows in the middle, behind the text, which takes rows 176 ..
    // 183. The gold rules at 171 and 188 close it off.
    for (int y = 172; y < 188; y++)
        for (int x = 0; x < 320; x++)
            put(&c, x, y, shade(G_BACK, 64, 6 + fabs(y - 179.5) * 1.5, x, y));
    hline(&c, 0, 171, 320, G_GOLD + 40);
    hline(&c, 0, 188, 320, G_GOLD + 30);
    const char *words = "HIGHEST HONOURS OF THE SPACEWAYS";
    text(&c, (320 - text_width(words)) / 2, 176, words, G_GOLD + 60, G_BACK + 2);
    return whole(c);
}

// ---- everything else

standin_picture tribble(int right)
{
    canvas c = make(8, 6);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++) {
            // The body is the same for both versions; up to four shades of noise make it look
            // furry. Just the eye and the pink pixel change sides, as mirror images.
            double u = (x - 3.5) / 4.0, v = (y - 3.0) / 3.2;
            if (u * u + v * v <= 1.0)
                put(&c, x, y,
                    shade(R_SAND, 16, 8 + (hash((uint32_t)x, (uint32_t)y, 9) % 5) - v * 3, x, y));
        }
    put(&c, right ? 5 : 2, 2, C_BLACK);
    put(&c, right ? 6 : 1, 3, R_PINK + 6);
    return whole(c, 1);
}

// Planet-picture pieces (95..107) for the 80 x 40 box of the data page.
standin_picture piece(int k)
{
    switch (k) {
    case 0: {  // large planet
        canvas c = make(36, 36);
        // A centre of 17.5 with the same radius fills the 36-pixel canvas evenly; the other round
        // pieces follow the same rule for their sizes.
        sphere(&c, 17.5, 17.5, 17.5, R_BLUE, 16, -0.6, -0.5);
        return whole(c, 1);
    }
    case 1: {  // medium green planet
        canvas c = make(24, 24);
        sphere(&c, 11.5, 11.5, 11.5, R_GREEN, 16, -0.6, -0.5);
        return whole(c, 1);
    }
    case 2: {  // small rocky planet
        canvas c = make(12, 12);
        sphere(&c, 5.5, 5.5, 5.5, R_SAND, 16, -0.6, -0.5);
        return whole(c, 1);
    }
    case 3: {  // a ring to lay over a planet
        canvas c = make(48, 14);
        ring(&c, 23.5, 6.5, 23, 6, R_SAND + 12);
        ring(&c, 23.5, 6.5, 20, 5, R_SAND + 8);
        // Erases the upper arc between columns 12 and 35, so that a planet under the ring shows
        // through there and seems to stand in front of it.
        for (int x = 12; x < 36; x++)
            for (int y = 0; y < 6; y++)
                put(&c, x, y, 0);  // behind the planet
        return whole(c, 1);
    }
    case 4: {  // moon
        canvas c = make(8, 8);
        sphere(&c, 3.5, 3.5, 3.5, R_GREY, 16, -0.6, -0.5);
        return whole(c, 1);
    }
    case 5: {  // star field
        canvas c = make(80, 40);
        stars(&c, 30, 77, S_LIGHT, C_WHITE);
        return whole(c, 1);
    }
    case 6: {  // crescent
        canvas c = make(30, 30);
        sphere(&c, 14.5, 14.5, 14.5, R_TEAL, 16, 0.9, -0.1);
        // Painting 0 over the left part cuts the lit sphere down to a crescent at the right, about
        // six pixels thick in the middle.
        disc(&c, 10, 14.5, 13, 14, 0);
        return whole(c, 1);
    }
    case 7: {  // banded gas giant
        canvas c = make(32, 32);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                double u = (x - 15.5) / 16, v = (y - 15.5) / 16;
                double d = u * u + v * v;
                if (d > 1)
                    continue;
                double light = -u * 0.5 - v * 0.4 + sqrt(1 - d) * 0.7;
                // Bands of four rows alternate between two ramps; the sine moves their edges up
                // and down by as much as two rows.
                int ramp = ((int)(y + 2 * sin(x / 5.0)) / 4) % 2 ? R_ORANGE : R_SAND;
                put(&c, x, y, shade(ramp, 16, 2 + (light < 0 ? 0 : light) * 12, x, y));
            }
        return whole(c, 1);
    }
    case 8: {  // sun
        canvas c = make(20, 20);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++) {
                double d = sqrt((x - 9.5) * (x - 9.5) + (y - 9.5) * (y - 9.5));
                // Falls from shade 15 at the centre to 6 at the rim, so it needs no light
                // direction.
                if (d <= 10)
                    put(&c, x, y, shade(R_YELLOW, 16, 15 - d * 0.9, x, y));
            }
        return whole(c, 1);
    }
    case 9: {  // cloud band
        canvas c = make(24, 8);
        // The noise needed for a cloud pixel is 0.5 in the top and bottom rows and about 0.3 in
        // the middle, so the band is dense along its middle and ragged at the edges.
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 24; x++)
                if (smooth(x / 4.0, y / 2.0, 5) > 0.5 - 0.2 * sin(3.14159 * y / 7))
                    put(&c, x, y, R_GREY + 12 + (x + y) % 3);
        return whole(c, 1);
    }
    case 10: {  // orbital station
        canvas c = make(11, 11);
        art(&c, 0, 0,
            "....###....|...#####...|..##...##..|.##.....##.|##..###..##|##..#.#..##|"
            "##..###..##|.##.....##.|..##...##..|...#####...|....###....",
            S_SHINE);
        put(&c, 5, 5, AMBER);
        return whole(c, 1);
    }
    case 11: {  // ice world
        canvas c = make(24, 24);
        sphere(&c, 11.5, 11.5, 11.5, R_LAVENDER, 16, -0.6, -0.5);
        // A white cap along the curve of the globe: row 2 in the middle, row 4 at both ends.
        for (int x = 5; x < 19; x++)
            put(&c, x, 2 + abs(x - 12) / 3, C_WHITE);
        return whole(c, 1);
    }
    default: {  // asteroid cluster
        canvas c = make(20, 12);
        static const int rocks[6][3] = {{3, 3, 2},  {9, 7, 3}, {15, 3, 2},
                                        {17, 9, 1}, {5, 9, 1}, {12, 1, 1}};
        // Each rock is x, y and a radius; the extra half pixel rounds off the smallest ones.
        for (const auto &r : rocks)
            sphere(&c, r[0], r[1], r[2] + 0.5, R_SAND, 16, -0.6, -0.5);
        return whole(c, 1);
    }
    }
}

standin_picture emblem()
{
    // The data page's emblem: a globe with its grid in a small frame, 24 x 36.
    canvas c = make(24, 36, S_DEEP);
    outline(&c, 0, 0, 24, 36, S_MID);
    sphere(&c, 11.5, 13.5, 9.5, R_TEAL, 16, -0.6, -0.5);
    // An outline and a narrow ellipse of the same height give rim and meridian; the line at row 13
    // is the equator.
    ring(&c, 11.5, 13.5, 9.5, 9.5, R_TEAL + 13);
    ring(&c, 11.5, 13.5, 4.5, 9.5, R_TEAL + 12, 2);
    hline(&c, 3, 13, 18, R_TEAL + 12);
    tiny(&c, 4, 27, "DATA", AMBER);
    return whole(c);
}

standin_picture reward()
{
    // The mission reward: a prototype device on a pedestal, 48 x 32.
    canvas c = make(48, 32);
    raised(&c, 8, 24, 32, 8, S_FACE, S_LIGHT, S_DEEP);
    for (int y = 2; y < 24; y++)
        for (int x = 10; x < 38; x++) {
            double u = (x - 23.5) / 13.5, v = (y - 13) / 11.0;
            if (u * u + v * v <= 1)
                put(&c, x, y, shade(R_VIOLET, 16, 12 - u * 3 - v * 4, x, y));
        }
    ring(&c, 23.5, 13, 13.5, 11, R_VIOLET + 15);
    // The four rays end at (16, 5), (21, 19), (26, 5) and (31, 19), in turn above and below the
    // centre.
    for (int k = 0; k < 4; k++)
        line(&c, 23, 13, 16 + 5 * k, 5 + (k % 2) * 14, C_WHITE);
    return whole(c, 1);
}

standin_picture siege()
{
    // Missions 3 and 7: a station under fire, 64 x 40.
    canvas c = make(64, 40, C_BLACK);
    stars(&c, 30, 31, S_LIGHT, C_WHITE);
    sphere(&c, 34, 22, 13, R_GREY, 16, -0.6, -0.5);
    fill(&c, 31, 20, 7, 4, C_BLACK);
    outline(&c, 30, 19, 9, 6, AMBER);
    line(&c, 2, 4, 24, 16, R_RED + 13);
    line(&c, 62, 36, 44, 26, R_RED + 13);
    // The bursts sit exactly on the inner ends of the two beams; move them together.
    disc(&c, 24, 16, 2, 2, R_YELLOW + 15);
    disc(&c, 44, 26, 2, 2, R_YELLOW + 15);
    outline(&c, 0, 0, 64, 40, S_MID);
    return whole(c);
}

}  // namespace

// Fills *out so that the index is the picture number. The slots are independent of each other, but
// the shared canvases must be painted before they are cut.
void standin_pictures(std::vector<standin_picture> *out)
{
    std::vector<standin_picture> &p = *out;
    // Drops whatever the vector held and gives it its full size at once; the assignments below
    // index into it directly and could not make it grow.
    p.assign(STANDIN_PICTURE_COUNT, standin_picture());
    canvas cp = cockpit();
    canvas pf = page_frame();

    // The crops repeat the coordinates used in cockpit by hand. In rows 160 .. 192 the widths 96 +
    // 128 + 96 make up the full 320.
    p[0] = crop(cp, 96, 160, 128, 33);
    for (int t = 0; t < 4; t++)
        p[1 + t] = sight(t);
    p[5] = lamp(8, 8, R_RED, 1);      // danger
    p[6] = lamp(8, 8, R_GREEN, 1);    // green
    p[7] = lamp(8, 8, R_YELLOW, 1);   // yellow
    p[8] = lamp(8, 8, R_BLUE, 1);     // in between
    p[9] = lamp(7, 6, R_ORANGE, 1);   // mass lock
    p[10] = lamp(7, 6, R_VIOLET, 1);  // jammer
    p[11] = lamp(7, 6, R_STEEL, 0);   // off
    p[12] = crop(cp, 0, 149, 320, 11);
    p[13] = crop(cp, 0, 160, 96, 33);
    p[14] = crop(cp, 224, 160, 96, 33);
    p[15] = crop(cp, 0, 193, 320, 7);
    for (int k = 0; k < 32; k++)
        p[16 + k] = button(k);
    p[48] = crop(cp, 0, 133, 16, 16);
    p[49] = crop(cp, 304, 133, 16, 16);
    p[50] = small_art("#####|.###.|..#..", AMBER);  // steering-device marker
    p[51] = crop(cp, 296, 157, 24, 14);
    p[52] = small_art(".#.|###|.#.", R_GREEN + 14);  // station ahead
    p[53] = small_art("#.#|...|#.#", R_GREEN + 9);   // station behind
    p[54] = small_art("#......#|.#....#.|..#..#..|...##...|...##...|..#..#..|.#....#.|#......#",
                      R_RED + 13);  // music off
    canvas ship = ship_side();
    // The ship is cut at column 144; the two parts, 144 and 120 wide, give the whole 264 again
    // when set side by side.
    p[55] = crop(ship, 0, 0, 144, 37, 1);
    p[56] = crop(ship, 144, 0, 120, 37, 1);
    // Four directions for each type: type 2 pointing back is 57 + 8 + 1 = 66. The last, 72, ends
    // just before the front lasers at 73.
    for (int t = 0; t < 4; t++)
        for (int d = 0; d < 4; d++)
            p[57 + 4 * t + d] = laser(t, d);
    for (int t = 0; t < 4; t++)
        p[73 + t] = front_laser(t);
    p[77] = small_art("..#########.|############|..#########.", S_SHINE, R_RED + 12,
                      "..#.........|#...........|..#.........");
    p[78] = small_art(".######.|########|##.##.##|########|.######.", R_RED + 10, R_YELLOW + 14,
                      "........|...##...|..#..#..|...##...|........");
    p[79] = small_art("..######..|.########.|##########|.########.|..######..", R_STEEL + 13,
                      R_BLUE + 12, "..........|..##......|..........|..........|..........");
    p[80] = small_art("##########..|###########.|############", S_MID, C_BLACK,
                      "..........|...........|.#.#.#.#.#.#");
    p[81] =
        small_art(".################.|##################|##################|.################.",
                  S_DARK, AMBER_DIM, "..................|..#...#...#...#...|..................");
    // Chart stars: 7 x 7 with the star's centre at (3, 3), where the chart puts the system.
    p[82] = small_art(".......|.......|...#...|..###..|...#...|.......|.......", R_BLUE + 14,
                      C_WHITE, ".......|.......|.......|...#...|.......|.......|.......");
    p[83] = small_art("...#...|..###..|.#####.|#######|.#####.|..###..|...#...", C_AMBER, C_YELLOW,
                      ".......|...#...|..###..|.#####.|..###..|...#...|.......");
    p[84] = missile_icon(0);
    p[85] = missile_icon(1);
    p[86] = missile_icon(2);
    p[STANDIN_SELL_ICON] = button(32, sell_art);
    p[88] = reward();
    p[89] = siege();
    p[90] = small_art("..#..|.#.#.|..#..|..#..|..#..|.###.", S_SHINE);
    p[91] = small_art("##########|#........#|#.######.#|##########", S_MID, R_GREEN + 12,
                      "..........|.##.##.##.|..........|..........");
    p[92] = small_art("############|#..........#|############", S_MID, R_YELLOW + 13,
                      "............|.##########.|............");
    p[93] = tribble(0);
    p[94] = tribble(1);
    for (int k = 0; k < 13; k++)
        p[95 + k] = piece(k);
    p[108] = crop(cp, 0, 0, 320, 9);
    for (int k = 0; k < 12; k++)
        p[109 + k] = planet_view(k);
    for (int k = 0; k < 9; k++)
        p[121 + k] = inhabitant(k);
    p[130] = crop(cp, 0, 9, 8, 124);
    p[131] = crop(cp, 312, 9, 8, 124);
    p[132] = emblem();
    // The page's sides continue at row 133, where the cockpit's 124-row pillars from row 9 end,
    // and run to the corner blocks at 184.
    p[133] = crop(pf, 0, 133, 8, 51);
    p[134] = crop(pf, 312, 133, 8, 51);
    p[135] = crop(pf, 0, 184, 16, 16);
    p[136] = crop(pf, 304, 184, 16, 16);
    p[137] = title_picture();
    p[138] = rating_picture();
}
