# Reads CHANGELOG.md and hands its releases, newest first, to the script
# given after this one, which defines:
#   on_release(version, date)  a heading "## VERSION - YYYY-MM-DD"
#   on_paragraph(text)         a paragraph of the release
#   on_section(name)           a heading "### Name"
#   on_item(text)              an item "- ..." of a list
#   on_release_end()           the end of the release
#   on_end()                   the end of the file, when nothing was wrong
# Texts keep their line breaks, without indentation and backticks. The
# section "## Unreleased" and everything before the first release are left
# out. A mistake in the file is reported as CHANGELOG.md:LINE: and ends awk
# with status 1.

function fail(message) {
  printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"
  failed = 1
  exit 1
}

function flush_text() {
  if (text == "") return
  gsub(/`/, "", text)
  if (kind == "item") on_item(text)
  else on_paragraph(text)
  text = ""
}

function end_release() {
  flush_text()
  if (in_release) on_release_end()
  in_release = 0
}

/^## / {
  end_release()
  if ($0 == "## Unreleased") next
  if ($0 !~ /^## [0-9][0-9A-Za-z.+~]* - [0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]$/)
    fail("a release's heading is \"## VERSION - YYYY-MM-DD\"")
  in_release = 1
  releases++
  on_release($2, $4)
  next
}

!in_release { next }

/^### / {
  flush_text()
  on_section(substr($0, 5))
  next
}

/^- / {
  flush_text()
  kind = "item"
  text = substr($0, 3)
  next
}

/^[ \t]*$/ {
  flush_text()
  next
}

/^#/ { fail("only releases (##) and sections (###) are headings") }

{
  line = $0
  sub(/^[ \t]+/, "", line)
  if (text == "") {
    kind = "paragraph"
    text = line
  } else {
    text = text "\n" line
  }
}

END {
  if (failed) exit 1
  end_release()
  if (releases == 0) fail("no release")
  on_end()
}
