# Writes the Debian changelog of a package from CHANGELOG.md:
#   awk -v package=NAME -v version=VERSION -v maintainer="NAME <ADDRESS>" \
#       -v output=FILE -f read_changelog.awk -f debian_changelog.awk \
#       CHANGELOG.md
# One entry per release, dated at midnight UTC of its day: its paragraphs
# as items, each section as an item with its list below. The newest release
# must be VERSION, the package's.

function debian_date(day,    command, result) {
  command = "date -u -R -d " day
  command | getline result
  close(command)
  return result
}

# Lines of TEXT behind FIRST on the first line and INDENT on the others.
function put(text, first, indent,    lines, count, i, line) {
  count = split(text, lines, "\n")
  for (i = 1; i <= count; i++) {
    line = (i == 1 ? first : indent) lines[i]
    if (length(line) > 80) fail("a line longer than 80 columns in " output)
    entry = entry line "\n"
  }
}

function on_release(release, day) {
  if (releases == 1 && release != version)
    fail("the newest release is " release ", the package's version " version)
  entry = sprintf("%s (%s) unstable; urgency=medium\n\n", package, release)
  section = ""
  date = debian_date(day)
}

function on_paragraph(text) { put(text, "  * ", "    ") }

function on_section(name) {
  section = name
  entry = entry "  * " name ":\n"
}

function on_item(text) {
  if (section == "") put(text, "  * ", "    ")
  else put(text, "    - ", "      ")
}

function on_release_end() {
  entries = entries (entries == "" ? "" : "\n") entry "\n -- " maintainer "  " date "\n"
}

function on_end() { printf "%s", entries > output }
