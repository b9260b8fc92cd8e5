-- Misuse of the scheduler, touch and tile map entries that needs no map: { chunk, error
-- pattern } or { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    row("local s = CCScheduler:sharedScheduler() s:pauseTarget(nil) s:resumeTarget(nil) assert(s:isTargetPaused(nil) == false)", nil),
    row("CCScheduler:sharedScheduler():scheduleUpdateForTarget(nil, 0)", "error in function 'scheduleUpdateForTarget': Argument must be non%-nil"),
    row("CCScheduler.scheduleScriptFunc(nil, function() end, 0)", "invalid 'self' in function 'scheduleScriptFunc'"),
    row("CCTouch.locationInView(nil, 0)", "invalid 'self' in function 'locationInView'"),
    row("CCTMXLayer.tileGIDAt(nil, CCPoint(0, 0))", "invalid 'self' in function 'tileGIDAt'"),
    row("CCTMXMapInfo.startElement(nil, nil, 'map', 'x')", "invalid 'self' in function 'startElement'"),
    row("assert(CCTMXTiledMap:tiledMapWithTMXFile(nil) == nil) assert(CCTMXTiledMap:tiledMapWithTMXFile('') == nil) "
        .. "assert(CCTMXTiledMap:tiledMapWithTMXFile('level.tmx') == nil) assert(CCTMXTiledMap:tiledMapWithTMXFile('no/such.tmx') == nil)", nil),
    row("assert(CCTMXMapInfo:formatWithTMXFile(nil) == nil) assert(CCTMXLayer:layerWithTilesetInfo(nil, nil, nil) == nil)", nil),
    row("assert(CCTileMapAtlas:tileMapAtlasWithTileFile(nil, nil, 8, 8) == nil)", nil),
}
