# Writes AppStream metadata from a template whose line "  <releases/>"
# becomes the releases of CHANGELOG.md:
#   awk -v template=FILE -v output=FILE -f read_changelog.awk \
#       -f appstream_releases.awk CHANGELOG.md
# Each release's paragraphs and section names become paragraphs of its
# description, its lists lists.

function xml_text(text) {
  gsub(/&/, "\\&amp;", text)
  gsub(/</, "\\&lt;", text)
  gsub(/>/, "\\&gt;", text)
  gsub(/\n/, " ", text)
  return text
}

function close_list() {
  if (in_list) releases_xml = releases_xml "        </ul>\n"
  in_list = 0
}

function on_release(release, day) {
  releases_xml = releases_xml \
    sprintf("    <release version=\"%s\" date=\"%s\">\n", release, day) \
    "      <description>\n"
}

function on_paragraph(text) {
  close_list()
  releases_xml = releases_xml "        <p>" xml_text(text) "</p>\n"
}

function on_section(name) { on_paragraph(name ":") }

function on_item(text) {
  if (!in_list) releases_xml = releases_xml "        <ul>\n"
  in_list = 1
  releases_xml = releases_xml "          <li>" xml_text(text) "</li>\n"
}

function on_release_end() {
  close_list()
  releases_xml = releases_xml "      </description>\n    </release>\n"
}

function on_end(    line, placed) {
  while ((getline line < template) > 0) {
    if (line == "  <releases/>") {
      printf "  <releases>\n%s  </releases>\n", releases_xml > output
      placed = 1
    } else {
      print line > output
    }
  }
  close(template)
  if (!placed) {
    printf "%s: no line \"  <releases/>\"\n", template > "/dev/stderr"
    exit 1
  }
}
