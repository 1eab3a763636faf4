#pragma once
// Small level documents for the level runtime tests: a 568 x 320 map with one image-collection
// tileset (gid 1 "hero.png" 50 x 40, gid 2 "goal.png" 40 x 40, gid 3 "ball.png" 32 x 32).

#include <string>

namespace mz::test {

inline std::string levelTileset() {
    return R"(<tileset firstgid="1" name="sprites" tilewidth="50" tileheight="40" tilecount="3" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="0"><image width="50" height="40" source="../pictures/hero.png"/></tile>
  <tile id="1"><image width="40" height="40" source="goal.png"/></tile>
  <tile id="2"><properties><property name="shape" value="circle"/></properties>
    <image width="32" height="32" source="sub/dir/ball.png"/></tile>
 </tileset>)";
}

// A whole document around the given objects; mapProps are <property> elements.
inline std::string levelDocument(const std::string& objects, const std::string& mapProps = "",
                                 int widthTiles = 71, int heightTiles = 40) {
    std::string props = mapProps.empty() ? "" : " <properties>\n" + mapProps + "\n </properties>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" "
           "width=\"" +
           std::to_string(widthTiles) + "\" height=\"" + std::to_string(heightTiles) +
           "\" tilewidth=\"8\" tileheight=\"8\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"100\">\n" +
           props + " " + levelTileset() + "\n <objectgroup id=\"1\" name=\"objects\">\n" + objects +
           "\n </objectgroup>\n</map>\n";
}

inline std::string prop(const std::string& name, const std::string& value, const std::string& type = "") {
    return "<property name=\"" + name + "\"" + (type.empty() ? "" : " type=\"" + type + "\"") + " value=\"" +
           value + "\"/>";
}

inline std::string withProps(const std::string& props) {
    return "<properties>" + props + "</properties>";
}

}  // namespace mz::test
