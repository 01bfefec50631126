# cmake -DINPUT=file.sql -DOUTPUT=file.cpp -DFUNCTION=Name -P embed_script.cmake
# Writes a C++ source whose function velmora::schema::<FUNCTION>() returns the script's text,
# embedded byte for byte so that no character of the script needs escaping.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from ${INPUT}; do not edit.\n#include \"schema/scripts.h\"\n\nnamespace velmora::schema {\nnamespace {\n\nconstexpr unsigned char kText[] = {\n    ${bytes}0x00};\n\n}  // namespace\n\nstd::string_view ${FUNCTION}() {\n  return {reinterpret_cast<const char*>(kText), sizeof(kText) - 1};\n}\n\n}  // namespace velmora::schema\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
