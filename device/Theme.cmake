# The one palette and typeface. Skins, art and the phone's own bars and dialogs are all made from these.
set(THEME_FACE "Roboto")

set(THEME_BAR       12343B)  # title bar and soft keys
set(THEME_ON_BAR    FFFFFF)  # text on the bars and on the accent
set(THEME_ACCENT    0E7C86)  # what can be pressed
set(THEME_PRESSED   09575E)  # the same while it is pressed
set(THEME_TINT      DDF1F2)  # the selected row
set(THEME_SELECTION A8DCE0)  # selected text
set(THEME_PAPER     FFFFFF)
set(THEME_INK       1C2529)
set(THEME_MUTED     5F6F76)  # text of the second rank
set(THEME_DISABLED  A9B4B9)
set(THEME_LINE      D5DCDF)
set(THEME_ALERT     D9482B)  # recording, warnings

set(THEME_FAVORITE  DE4F6B)
set(THEME_SHOPPING  E8921A)
set(THEME_DINING    3E9B57)
set(THEME_LEISURE   3583D6)
set(THEME_OTHERS    7C6BB0)
