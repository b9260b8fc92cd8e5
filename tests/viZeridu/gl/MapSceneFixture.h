// Map scenes on generated TMX maps: a tileset of one colour in the bundle, layers given as GID
// rows, and animation entries on layer records; frames run until the scene reported.
#pragma once

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "PlistAnimationWriter.h"
#include "SCMainScene.h"
#include "../../engine/TMXTestFiles.h"

namespace vqtest {

struct TmxLayer {
    std::string name;
    std::vector<uint32_t> gids;  // columns x rows, row by row from the top; empty: all 1
    std::vector<std::string> animations;  // "<animation .../>" elements in the record
};

class MapSceneFixture : public AnimationFixture {
protected:
    // Writes a map of cols x rows tiles of tile pixels and returns its path; the tileset image
    // exists unless withImage is false.
    std::string writeMap(const std::string& name, int cols, int rows, int tile, const std::vector<TmxLayer>& layers,
                         bool withImage = true, uint8_t r = 40, uint8_t g = 90, uint8_t b = 200)
    {
        if (withImage)
            image("map/tiles.png", tile, tile, r, g, b);
        std::string body = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"" + std::to_string(tile) +
                           "\" tileheight=\"" + std::to_string(tile) + "\"><image source=\"tiles.png\"/></tileset>";
        for (const TmxLayer& l : layers) {
            std::vector<uint32_t> gids = l.gids;
            if (gids.empty())
                gids.assign(static_cast<size_t>(cols * rows), 1);
            body += "<layer name=\"" + l.name + "\" width=\"" + std::to_string(cols) + "\" height=\"" +
                    std::to_string(rows) + "\">";
            for (const std::string& a : l.animations)
                body += a;
            body += dataElement(gids, "zlib") + "</layer>";
        }
        return bundle.write("map/" + name, mapText(body, "orthogonal", cols, rows, tile, tile));
    }
    static std::string animationEntry(int group, int id, int x, int y)
    {
        return "<animation plistId=\"" + std::to_string(group) + "\" id=\"" + std::to_string(id) + "\" posX=\"" +
               std::to_string(x) + "\" posY=\"" + std::to_string(y) + "\"/>";
    }
    // Sprite-sheet group g with animation 1 of two 4x4 frames, listed in the ini.
    void writeSheetGroup(int g, int side = 4, uint8_t r = 0, uint8_t gr = 0, uint8_t b = 255)
    {
        vqfixture::PlistAnimationFile file;
        file.textureFileName = std::to_string(g) + ".png";
        for (const char* name : {"101", "102"}) {
            vqfixture::PlistAnimationFrame f;
            f.name = name;
            f.width = f.height = static_cast<float>(side);
            file.frames.push_back(f);
        }
        bundle.write("common/ani/plist/" + std::to_string(g) + ".plist", vqfixture::plistAnimationText(file));
        image("common/ani/img/" + std::to_string(g) + ".png", side, side, r, gr, b);
        bundle.write("common/ani/animationInfo.ini", vqfixture::animationInfoIni({{g, {1}}}));
    }

    // Launches the map on the scene and runs frames until it reported success or failure.
    bool launch(VIZeridu::SCMainScene* scene, const std::string& path)
    {
        Recorder* r = dynamic_cast<Recorder*>(scene);
        if (!scene->launchMap(path.c_str()))
            return false;
        if (r)
            return pumpUntil([r] { return r->finished || r->failed; });
        return true;
    }

    // A scene that records its hooks.
    struct Recorder : VIZeridu::SCMainScene {
        void didFinishLaunching() override { ++finished; }
        void didLaunchingError(const char* file) override
        {
            ++failed;
            failedFile = file;
        }
        int finished = 0, failed = 0;
        std::string failedFile;
    };
};

}  // namespace vqtest
