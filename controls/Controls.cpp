// The tool's styled controls.
