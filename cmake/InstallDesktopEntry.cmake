# Runs at install time, when the install folder is known (cmake --install build --prefix DIR),
# and writes lunvexa.desktop there from the template LUNVEXA_DESKTOP_TEMPLATE, pointing at the
# program, its folder and its icon in DIR.

# A string value escapes its backslashes.
function(desktop_string out text)
    string(REPLACE [[\]] [[\\]] text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The program of Exec stands in double quotes, inside which a backslash, double quote, back
# quote and dollar sign take a backslash; % is doubled, as it starts a field code otherwise.
function(desktop_exec out program)
    foreach(special IN ITEMS [[\]] [["]] [[`]] [[$]])
        string(REPLACE "${special}" "\\${special}" program "${program}")
    endforeach()
    string(REPLACE "%" "%%" program "${program}")
    desktop_string(program "\"${program}\"")
    set(${out} "${program}" PARENT_SCOPE)
endfunction()

set(dir "${CMAKE_INSTALL_PREFIX}")
desktop_exec(LUNVEXA_EXEC "${dir}/lunvexa")
desktop_string(LUNVEXA_PATH "${dir}")
desktop_string(LUNVEXA_ICON "${dir}/lunvexa.svg")
set(entry "$ENV{DESTDIR}${dir}/lunvexa.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${LUNVEXA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
