# What an installed greeting holds besides the program.
add_subdirectory(data)
