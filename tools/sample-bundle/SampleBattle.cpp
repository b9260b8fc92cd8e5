#include "SampleBattle.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "BattleFixtureWriter.h"
#include "BattleHudWriter.h"
#include "BattleTableWriter.h"
#include "FixtureFile.h"
#include "SampleArt.h"
#include "SampleUnitArt.h"
#include "TileMapWriter.h"
#include "TutorialWriter.h"

using namespace vqfixture;

namespace vqsample {

namespace {

// The stage's map: 48 x 29 cells of 32 pixels (the height of the window at the map's scale),
// its TMX number and background picture.
constexpr int kCols = 48, kRows = 29, kCell = 32;
constexpr int kMapRow = 102, kTmx = 7, kBackground = 70;
constexpr int kPlayerSkill = 31, kMonsterSkill = 41;
// The submarine's start: a quarter of the way in, so that the whole map is in the window and a
// full drag to either side of it stays there too.
constexpr int kStartCol = 12, kStartRow = 21;

constexpr const char* kSub = kSampleSubLook;
constexpr const char* kTorpedo = kSampleTorpedoLook;
constexpr const char* kBlast = kSampleBlastLook;

// The movements a unit's armature offers: those of ordinary units and those of bosses.
const std::vector<std::string>& unitMovements()
{
    static const std::vector<std::string> names = {
        "stand01", "stand02",  "stand03",  "stand04",  "stand05",  "stand06",   "move01",    "move02",
        "launch01", "launch02", "launch03", "launch04", "launch05", "launch06",  "laugh01",   "laugh02",
        "laugh03", "danger01", "hit01",    "hit02",    "hit03",    "hit04",     "hit05",     "hit06",
        "win01",   "lose01",   "buff01",   "buff02",   "buff03",   "buff04",    "buff05",    "buff06",
        "dead01",  "dead02",   "debuff01", "debuff02", "debuff03", "debuff04",  "storage01", "storage02",
        "storage03"};
    return names;
}

struct Monster {
    int type;
    const char* name;
    const char* look;
    int armatureKind;
    int size;
    uint8_t rgb[3];
    int ai;  // its behaviour record
};

// Behaviour records ("s_ai": id, behaviour, two unread values, attack group 1, four empty item
// rules, no special beam, volleys a turn, their spacing in ms, the approach) and the one attack
// rule of group 1 ("s_ai_attack": key, group, skill, two unread values, no scatter, an aimed
// curve, the map following it, two heights, an unread value, two spreads, one more).
constexpr int kStandAndFire = 1, kCloseIn = 2, kBossRecord = 3;
constexpr int kAttackInPlace = 0, kRoam = 1;
// How far a closing-in monster swims in a turn, in map units (two cells).
constexpr int kApproach = 64;
// The aimed curve's heights: a torpedo lobbed over the monsters between its shooter and the
// submarine, which stand in one row, and still coming down on the submarine.
constexpr int kLobHeight = 150, kLobSpread = 20;
// Where a monster's shot starts, ahead of it. An aimed curve that reaches its target lands 60
// short of it when it starts from the monster itself; from the muzzle it lands within the
// submarine, and it still starts clear of a monster two cells ahead.
constexpr int kMuzzleAhead = 40;

// Three kinds of monster and a boss, each a block of its own colour and size: the eel fires
// from where it stands, the pike and the ray close in until the submarine is within their reach
// (a roaming turn either swims or fires), the boss fires from where it stands too.
const Monster kMonsters[] = {
    {500, "海鳗", "sample_eel", 0, 36, {40, 200, 90}, kStandAndFire},
    {501, "梭鱼", "sample_pike", 1, 44, {200, 160, 40}, kCloseIn},
    {502, "魟鱼", "sample_ray", 0, 52, {150, 60, 200}, kCloseIn},
    {503, "深海巨鲸", "sample_boss", 1, 96, {200, 40, 60}, kBossRecord},
};

std::string row(std::initializer_list<std::string> fields)
{
    std::string out;
    for (const std::string& f : fields)
        out += (out.empty() ? "" : "|") + f;
    return out + "\n";
}

// A stage template: id, name, map row, two unused, a text, cost, icon, the player's start cell,
// no map objects, no water flow, and columns 18-30.
std::string templateRow()
{
    std::string text = std::to_string(kSampleStage) + "|珊瑚礁|" + std::to_string(kMapRow) + "|0|0|第一关|5|6|" +
                       std::to_string(kStartCol) + "|" + std::to_string(kStartRow) + "|0|0";
    for (int c = 12; c <= 30; ++c)
        text += "|0";
    return text + "\n";
}

// The submarine type: the columns of the type table, its look in column 3.
std::string submarineRow()
{
    return row({std::to_string(kSampleSubmarine), "探索号", "0", kSub, "0", "潜艇", "0", "0", "0", "0", "0", "0",
                "0", "0", "100", "0", "0", "0", "100", "100", "0", "0", "10", "0", "0", "说明", "说明", "0", "0",
                "解锁", "100", "1000", "800", "300", "0", "1"});
}

// The torpedo type: its look in column 3 and its skill (a magictype row) in column 12.
std::string torpedoRow()
{
    return row({std::to_string(kSampleTorpedo), "鱼雷", "0", kTorpedo, "0", "鱼雷", "1", "0", "0", "0", "0", "0",
                std::to_string(kPlayerSkill), "800", "10", "0", "0", "300", "0", "0", "0", "说明", "说明", "0",
                "1"});
}

std::string aiRow(int id, int behaviour, int volleys, int spacing, int approach)
{
    std::string text = std::to_string(id) + "|" + std::to_string(behaviour) + "|0|0|1";
    for (int c = 5; c <= 27; ++c)
        text += "|0";
    return text + "|" + std::to_string(volleys) + "|" + std::to_string(spacing) + "|" + std::to_string(approach) + "\n";
}

std::string aimedAttackRow(int skill)
{
    const std::string h = std::to_string(kLobHeight), e = std::to_string(kLobSpread);
    return "1|1|" + std::to_string(skill) + "|0|0|0|0|0|" + h + "|" + h + "|0|" + e + "|" + e + "|0\n";
}

bool writeTables(const std::string& root)
{
    MagicRow player;
    player.id = kPlayerSkill;
    player.look = kTorpedo;
    player.blastArmature = kBlast;
    player.blastLookType = 1;
    player.blastLook = std::string(kBlast) + "_01";
    MagicRow monster = player;
    monster.id = kMonsterSkill;
    monster.hurtPercent = 6000;
    std::string lookfaces;
    for (const Monster& m : kMonsters)
        lookfaces += monsterLookfaceRow(m.type, m.name, m.ai, m.armatureKind, m.look, kTorpedo, kMonsterSkill, kMuzzleAhead);
    return writeFile(root, "common/table/magictype.txt", magictypeRow(player) + magictypeRow(monster)) &&
           writeFile(root, "common/table/s_monster_lookface.txt", lookfaces) &&
           writeFile(root, "common/table/s_ai.txt",
                     aiRow(kStandAndFire, kAttackInPlace, 1, 0, 0) + aiRow(kCloseIn, kRoam, 1, 0, kApproach) +
                         aiRow(kBossRecord, kAttackInPlace, 1, 0, 0)) &&
           writeFile(root, "common/table/s_ai_attack.txt", aimedAttackRow(kMonsterSkill)) &&
           writeFile(root, "common/table/instance_template.txt", templateRow()) &&
           writeFile(root, "common/table/s_map.txt",
                     row({std::to_string(kMapRow), "珊瑚礁", "第一关：珊瑚礁", std::to_string(kTmx), "0", "reef",
                          std::to_string(kBackground)})) &&
           writeFile(root, "common/table/s_submarine_type.txt", submarineRow()) &&
           writeFile(root, "common/table/s_bomb_type.txt", torpedoRow());
}

// Tiles of 32 pixels side by side: sand, rock, kelp and the dark rock of distant ridges.
constexpr int kTiles = 4;
Canvas tileset()
{
    const Colour clear{0, 0, 0, 0};
    Canvas tiles(kTiles * kCell, kCell, clear);
    tiles.gradient(0, 0, kCell, kCell, Colour{214, 190, 120, 255}, Colour{170, 140, 80, 255});
    tiles.fillRect(6, 8, 3, 2, Colour{150, 120, 70, 255});
    tiles.fillRect(20, 20, 4, 2, Colour{150, 120, 70, 255});
    tiles.gradient(kCell, 0, kCell, kCell, Colour{110, 110, 120, 255}, Colour{60, 60, 70, 255});
    tiles.frameRect(kCell, 0, kCell, kCell, 2, Colour{50, 50, 60, 255});
    for (int stalk = 0; stalk < 3; ++stalk)
        tiles.fillRect(2 * kCell + 6 + stalk * 9, 4 + stalk * 3, 4, kCell - 4 - stalk * 3, Colour{30, 150, 70, 255});
    tiles.gradient(3 * kCell, 0, kCell, kCell, Colour{40, 50, 70, 255}, Colour{20, 25, 40, 255});
    return tiles;
}

bool writeMap(const std::string& root)
{
    enum : uint32_t { kEmpty = 0, kSand = 1, kRock = 2, kKelp = 3, kDark = 4 };
    const size_t cells = static_cast<size_t>(kCols) * kRows;
    auto at = [](int col, int r) { return static_cast<size_t>(r * kCols + col); };
    std::vector<uint32_t> far(cells, kEmpty), floor(cells, kEmpty), objects(cells, kEmpty), front(cells, kEmpty);
    for (int c = 0; c < kCols; ++c) {
        // The open sea (the background picture) shows through the empty cells; distant ridges
        // rise from the bottom behind everything, then the sea floor, rocks and kelp on it.
        const int ridge = kRows - 5 + (c * 7 % 5 == 0 ? 0 : 1) + (c % 9 == 4 ? -1 : 0);
        for (int r = ridge; r < kRows; ++r)
            far[at(c, r)] = kDark;
        floor[at(c, kRows - 1)] = kRock;
        floor[at(c, kRows - 2)] = kSand;
        if (c % 6 == 2)
            objects[at(c, kRows - 3)] = kRock;
        if (c % 5 == 1)
            front[at(c, kRows - 3)] = kKelp;
    }
    const std::vector<TmxLayer> layers = {{"background1", kCols, kRows, far, {}},
                                          {"floor1", kCols, kRows, floor, {}},
                                          {"object1", kCols, kRows, objects, {}},
                                          {"front1", kCols, kRows, front, {}}};

    // The open sea behind the map, as wide as the map and as tall as the tallest window the
    // picture is shown unscaled on: light above, dark below, with shafts of light.
    constexpr int kSeaWidth = kCols * kCell, kSeaHeight = 800;
    Canvas sea(kSeaWidth, kSeaHeight, Colour{0, 0, 0, 255});
    sea.gradient(0, 0, kSeaWidth, kSeaHeight, Colour{30, 110, 170, 255}, Colour{4, 20, 50, 255});
    for (int shaft = 0; shaft < 8; ++shaft)
        sea.gradient(80 + shaft * 190, 0, 40 + shaft % 3 * 12, 480, Colour{70, 150, 200, 255}, Colour{18, 70, 120, 255});
    return writeSampleTileMap(root, kTmx, "reef", tileset(), kTiles, kCell, layers) &&
           writeFile(root + "/common/map", std::to_string(kBackground) + ".jp", sea.png());
}

BattleUnitArmature armature(const std::string& name, std::vector<std::string> movements, int size, uint8_t r,
                            uint8_t g, uint8_t b)
{
    BattleUnitArmature a;
    a.name = name;
    a.movements = std::move(movements);
    a.size = size;
    a.rgba[0] = r, a.rgba[1] = g, a.rgba[2] = b, a.rgba[3] = 255;
    return a;
}

bool writeArmatures(const std::string& root)
{
    std::vector<std::pair<BattleUnitArmature, UnitLook>> units = {
        {armature(kSub, unitMovements(), 48, 240, 200, 30), UnitLook::Submarine}};
    for (const Monster& m : kMonsters)
        units.emplace_back(armature(m.look, unitMovements(), m.size, m.rgb[0], m.rgb[1], m.rgb[2]),
                           m.size >= 96 ? UnitLook::Whale : m.type == 502 ? UnitLook::Ray : UnitLook::Fish);
    const std::string t = kTorpedo;
    units.emplace_back(armature(kTorpedo, {t + "_01", t + "_02", t + "_03"}, 14, 250, 250, 250), UnitLook::Torpedo);
    BattleUnitArmature blast = armature(kBlast, {std::string(kBlast) + "_01"}, 80, 255, 150, 0);
    blast.frames = 30;
    blast.eventMovements = {std::string(kBlast) + "_01"};
    units.emplace_back(blast, UnitLook::Blast);
    // The units' sheets are drawn over with their shapes, at both content scales.
    for (const auto& [a, look] : units)
        if (!writeBattleUnitArmature(root, a) || !writeUnitPictures(root, a, look))
            return false;
    for (const BattleUnitArmature& hud : battleHudArmatures())
        if (!writeBattleUnitArmature(root, hud))
            return false;
    return true;
}

// The blast's sparks: the particle file its explosion asks for ("5003") and, beside it, a soft
// round spark.
bool writeSparks(const std::string& root)
{
    constexpr int kSide = 16;
    Canvas spark(kSide, kSide, Colour{0, 0, 0, 0});
    spark.ellipse(kSide / 2, kSide / 2, kSide / 2, kSide / 2, Colour{255, 255, 255, 255}, true);
    return writeFile(root + "/common/ani/plist", "spark.pn", spark.png()) &&
           writeFile(root + "/common/ani/plist", "5003.plist", particlePlist(sampleSparkKeys()));
}

}  // namespace

std::vector<std::string> sampleMonsterLooks()
{
    std::vector<std::string> looks;
    for (const Monster& m : kMonsters)
        looks.emplace_back(m.look);
    return looks;
}

ParticleKeys sampleSparkKeys()
{
    ParticleKeys keys = particleKeys("spark.png");
    keys["maxParticles"] = "60";
    keys["particleLifespan"] = "0.6";
    keys["particleLifespanVariance"] = "0.2";
    keys["duration"] = "0.3";
    keys["angle"] = "90";
    keys["angleVariance"] = "180";
    keys["speed"] = "160";
    keys["speedVariance"] = "60";
    keys["gravityy"] = "-120";
    keys["startParticleSize"] = "14";
    keys["startParticleSizeVariance"] = "6";
    keys["finishParticleSize"] = "2";
    keys["blendFuncSource"] = "770";
    keys["blendFuncDestination"] = "1";  // additive: the sparks glow over the water
    keys["startColorGreen"] = "0.85";
    keys["startColorBlue"] = "0.4";
    keys["finishColorRed"] = "1";
    keys["finishColorGreen"] = "0.3";
    keys["finishColorBlue"] = "0";
    keys["finishColorAlpha"] = "0";
    return keys;
}

bool writeSampleStage(const std::string& root)
{
    return writeTables(root) && writeMap(root) && writeArmatures(root) && writeBattleHudImages(root) &&
           writeSparks(root);
}

bool writeSampleTileMap(const std::string& root, int tmx, const std::string& set, const Canvas& tiles, int tileCount,
                        int cell, const std::vector<TmxLayer>& layers, bool hdCopy)
{
    if (layers.empty())
        return false;
    // The map at content scale 1, and its "-hd" copy with cells twice as many pixels, which a
    // scale-2 screen reads instead: the same map in points at both scales.
    for (int k = 1; k <= (hdCopy ? 2 : 1); ++k) {
        const std::string hd = k == 2 ? "-hd" : "";
        TmxMap map;
        map.width = layers.front().width;
        map.height = layers.front().height;
        map.tileWidth = map.tileHeight = cell * k;
        TmxTileset sheet;
        sheet.name = set;
        sheet.tileWidth = sheet.tileHeight = cell * k;
        sheet.image = set + "_tiles" + hd + ".png";
        sheet.imageWidth = tileCount * cell * k;
        sheet.imageHeight = cell * k;
        map.tilesets = {sheet};
        map.layers = layers;
        if (!writeFile(root + "/common/map", set + "_tiles" + hd + ".pn", k == 1 ? tiles.png() : tiles.doubled().png()) ||
            !writeFile(root + "/common/map", std::to_string(tmx) + hd + ".tmx", tmxText(map)))
            return false;
    }
    return true;
}

bool writeSampleTutorial(const std::string& root)
{
    if (!writeTutorialResources(root, root))
        return false;
    for (const BattleUnitArmature& a : tutorialArmatures(unitMovements()))
        if (!writeBattleUnitArmature(root, a))
            return false;
    return true;
}

std::vector<std::pair<std::string, std::string>> sampleBattleTexts()
{
    // The story and the tutorial in the sample's own words; any key the tutorial's fixtures add
    // later keeps their text.
    const std::vector<std::pair<std::string, std::string>> story = {
        {"str61000", "公元二〇四七年，深海之下。"},
        {"str61001", "一艘潜艇悄然出港。"},
        {"str61002", "海面风平浪静。"},
        {"str61003", "直到声呐响起。"},
        {"str61004", "敌袭！"},
        {"str61005", "全体就位，准备下潜。"},
        {"str61006", "你的航程，从这里开始。"},
        {"str61007", "警告"},
        {"str61008", "前方发现敌舰！"},
        {"str61009", "全员进入战斗位置！"},
        {"str1001", "训练海域"},
        {"str6159", "必杀技"},
        {"str6231", "敌方旗舰"},
        {"str6232", "袭击者"},
        {"str6164", "欢迎登舰，舰长。"},
        {"str6237", "先来学习如何开火。"},
        {"str6171", "轮到你了"},
        {"str6178", "又轮到你了"},
        {"str6172", "没打中！再试一次。"},
        {"str61010", "你会为此付出代价的。"},
        {"str6173", "现在调整弹道曲线。"},
        {"str6174", "沿着曲线开火。"},
        {"str61011", "尝尝我的鱼雷！"},
        {"str6175", "它们全都冲过来了。"},
        {"str6223", "道具"},
        {"str6176", "绵羊"},
        {"str61012", "咩！"},
        {"str6179", "使用你的必杀技。"},
        {"   ", "继续"},
        // The stage battle: the round banner ("第 3 回合").
        {"str1002", "第"},
        {"str1003", "回合"},
    };
    std::vector<std::pair<std::string, std::string>> texts = story;
    for (const auto& entry : tutorialTexts()) {
        bool mine = false;
        for (const auto& s : story)
            mine = mine || s.first == entry.first;
        if (!mine)
            texts.push_back(entry);
    }
    return texts;
}

}  // namespace vqsample
