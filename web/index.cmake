# Writes the page's index.html (IN to OUT): the facts of the core (FACTS,
# as facts.cpp writes them), its style sheets and scripts (STYLES and
# SCRIPTS, comma-separated, in order) and its revision.
include(${FACTS})
string(REPLACE "," ";" STYLES "${STYLES}")
string(REPLACE "," ";" SCRIPTS "${SCRIPTS}")
list(TRANSFORM STYLES REPLACE "(.+)" "<link rel=\"stylesheet\" href=\"\\1\">")
list(TRANSFORM SCRIPTS REPLACE "(.+)" "<script src=\"\\1\" defer></script>")
list(JOIN STYLES "\n" VALFIT_PAGE_STYLES)
list(JOIN SCRIPTS "\n" VALFIT_PAGE_SCRIPTS)
configure_file(${IN} ${OUT} @ONLY)
