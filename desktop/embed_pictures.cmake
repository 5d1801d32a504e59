# Writes the icon's PNG pictures into a C++ source for icon_pictures.h:
#   cmake -DOUTPUT=icon_pictures.cc -DSIZES="16;24" -DPNGS="a.png;b.png"
#         -P embed_pictures.cmake
set(source "// Made by desktop/embed_pictures.cmake from the rendered icons.\n")
string(APPEND source "#include \"desktop/icon_pictures.h\"\n\nnamespace {\n\n")
set(table "")
foreach(size png IN ZIP_LISTS SIZES PNGS)
  file(READ ${png} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
         "\\1\n" bytes "${bytes}")
  string(APPEND source "const unsigned char kPng${size}[] = {\n${bytes}};\n\n")
  string(APPEND table "    {${size}, kPng${size}},\n")
endforeach()
string(APPEND source "const IconPicture kPictures[] = {\n${table}};\n\n")
string(APPEND source "}  // namespace\n\n")
string(APPEND source "std::span<const IconPicture> IconPictures() { return kPictures; }\n")
file(WRITE ${OUTPUT} "${source}")
