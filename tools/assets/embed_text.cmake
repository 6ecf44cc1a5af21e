# Writes INPUT's bytes into OUTPUT as a C++ definition of
# kResourceConfigSource (a string_view), byte by byte so that any text works.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUTPUT}
  "// Made by the build from assets/quarkfall_cfg.txt; do not edit.\n"
  "#include <string_view>\n"
  "static const char kBytes[] = {${bytes} 0};\n"
  "extern const std::string_view kResourceConfigSource(kBytes, sizeof kBytes - 1);\n")
