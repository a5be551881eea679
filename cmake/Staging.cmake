# The staged program folder is laid out as an installed copy: the programs
# with their runtime DLLs, and KVELib\ with the engine and its inspectors.
install(FILES ${KVE_RUNTIME_DLLS} DESTINATION .)
install(DIRECTORY DESTINATION KVELib/Inspectors)
