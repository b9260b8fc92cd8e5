// Seeds for the animation fuzz targets: well-formed files of each kind and format, plus the
// damaged shapes the readers must survive (cut short, references out of range, huge numbers).
#include <cstdio>
#include <string>

#include "DatAnimationWriter.h"
#include "FixtureFile.h"
#include "PlistAnimationWriter.h"

using namespace vqfixture;

namespace {

DatFile datFile()
{
    DatFile f;
    // Well-formed entries mixed with values that lie beyond the sizes of the file's own lists (a
    // tile field of 9 with three images, 200 and 4095 in frames and animations, an all-ones first
    // animation field), so one valid file also reaches the readers' range checks.
    f.images = {1, 2, 0};
    f.tiles = {{0, 0, 0, 8, 8}, {1, 65535, 4, 16, 8}, {2, 1, 1, 1, 1}, {9, 0, 0, 4, 4}};
    f.frames = {{{0, 0, 0, 0}, {1, 5, -10, 4}}, {{2, 3, 1, 1}, {0, 9, 0, 0}}, {{3, 0, 0, 0}, {4095, 15, -1, -1}}};
    f.animations = {{7, {{0, 1}, {1, 2}, {2, 1}, {200, 1}, {0, 1}}}, {8, {{1, 1}, {1, 1}}}, {0xFFFFFFFF, {{0, 0}}}};
    return f;
}

PlistAnimationFile plistFile(int format)
{
    PlistAnimationFile f;
    f.format = format;
    f.textureFileName = "203501.png";
    // Names and times that are plain numbers are paired with empty, negative, non-numeric and very
    // large ones. Odd frames are rotated and the fifth has a negative source height, so each
    // format writes the same damaged set.
    const char* names[] = {"101", "102", "103", "201", "1001", "99999999999", "-5", "abc"};
    const char* times[] = {"1", "2", "0", "", "2147483648", "3", "-1", "1"};
    for (int i = 0; i < 8; ++i) {
        PlistAnimationFrame frame;
        frame.name = names[i];
        frame.x = 2.0f * i, frame.y = 4, frame.width = 30, frame.height = 50;
        frame.rotated = i % 2 == 1;
        frame.offsetX = 3, frame.offsetY = -5;
        frame.sourceWidth = 40, frame.sourceHeight = i == 4 ? -60 : 60;
        frame.times = times[i];
        f.frames.push_back(frame);
    }
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[1];
    bool ok = true;

    const std::string dat = datAnimationBytes(datFile());
    ok &= writeFile(corpus, "anim_dat/groups.dat", dat);
    // Half the encoded bytes, so the reader meets the end of input partway through the file.
    ok &= writeFile(corpus, "anim_dat/cut_in_frames.dat", dat.substr(0, dat.size() / 2));
    // Keeps only the first 9 bytes, so everything after them is missing.
    ok &= writeFile(corpus, "anim_dat/header_only.dat", dat.substr(0, 9));
    DatFile big;
    big.images = {1};
    // 300 default tiles lengthen the tile list; the frame's values 299 and 564 fall on either side
    // of that count.
    big.tiles.resize(300);
    big.frames = {{{299, 0, 0, 0}, {564, 5, -10, 0}}};
    big.animations = {{1, {{0, 1}, {0, 1}}}};
    ok &= writeFile(corpus, "anim_dat/many_tiles.dat", datAnimationBytes(big));

    // Formats 0 through 4, each written from the same frames, one file per format.
    for (int format = 0; format <= 4; ++format)
        ok &= writeFile(corpus, "anim_plist/format" + std::to_string(format) + ".plist",
                        plistAnimationText(plistFile(format)));
    PlistAnimationFile bare = plistFile(1);
    // The frames of format 1, with metadata set to false.
    bare.metadata = false;
    ok &= writeFile(corpus, "anim_plist/no_metadata.plist", plistAnimationText(bare));

    ok &= writeFile(corpus, "anim_ini/listed.ini",
                    animationInfoIni({{3, {301, 302}}, {203501, {203501}}, {1, {1, 2, 99}}}));
    // Hand-written lines that the writer would not produce: empty and trailing fields, negative
    // and very large numbers, a line without a bar, a non-numeric field and a repeated leading
    // value.
    ok &= writeFile(corpus, "anim_ini/odd_lines.ini",
                    "3|301|302\n0|5|\n-2|5|\nno bar\n99999999999|4294967296|x|\n|||\n6|1|\n6|2|\n");
    // `ok &=` keeps writing the remaining seeds after a failed write; any failure makes the exit
    // code 1.
    return ok ? 0 : 1;
}
