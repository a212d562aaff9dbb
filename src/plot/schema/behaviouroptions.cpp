/*
 * Builds the descriptions of the settings that govern automatic plotting, clean-up, highlighting,
 * visibility, axis scaling and axis dragging or zooming. The single entry point at the end runs
 * six file-local helpers in turn, and each appends its specs to the vector the caller passes in. A
 * spec ties a node id to a parent group, a value type, a key, a default and the texts shown to the
 * user. The code only describes options: it neither reads nor applies a setting, and how options
 * depend on each other is told in their texts alone.
 */
#include "plot/schema/settingsoptiontables.h"

#include "plot/types/settingenums.h"

namespace Zv::Plot::SettingsOptionTables {

namespace {

using K = SettingsOptionKind;

// Short local names for the parent groups. Each helper below copies one of them into g and passes
// it to all its options, so using the wrong constant there would move a whole block of settings
// under another group.
constexpr ProjectNodeID autoPlotGroup = NodeIds::AutoPlotGroup;
constexpr ProjectNodeID behaviourGroup = NodeIds::BehaviourGroup;
constexpr ProjectNodeID plotHighlightingGroup = NodeIds::PlotHighlightingGroup;
constexpr ProjectNodeID plotVisibilityGroup = NodeIds::PlotVisibilityGroup;
constexpr ProjectNodeID axisScalingGroup = NodeIds::AxisScalingGroup;
constexpr ProjectNodeID axisDragZoomGroup = NodeIds::AxisDragZoomGroup;

// Appends seven specs. The first two choose what is plotted, by number or by name, the third
// chooses when, and the last four say how a given name is matched. The specs are independent
// values: nothing here switches the matching options off when regular expressions are disabled,
// their texts just say that they then do not apply.
void appendAutoPlotOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = autoPlotGroup;
    // The default 0 is also the lower limit and, by the text, means that nothing is plotted
    // automatically. A new default has to stay within 0 to 4096, the limits given at the end of
    // the call.
    specs.push_back(withLimits(
            option(NodeIds::AutoPlotFirstTags, g, K::Int, "auto-plot-first-tags", 0,
                   "Auto Plot First N Tags",
                   "After loading a file (and other conditions depending on other settings), "
                   "automatically plot the first <n> tags of the last loaded dataset.",
                   "If this setting is > 0 and after a file load no data view windows are opened "
                   "yet, a data view window is opened automatically and the first N tags of the "
                   "loaded file are automatically plotted. If this setting is 0, nothing is "
                   "automatically plotted."),
            0, 4096));
    // Built in a named variable, unlike its neighbours, because one more field has to be filled in
    // before the spec goes into the list. The default is an empty list, so no tag is named until
    // the user gives one.
    SettingsOptionSpec tags = option(
            NodeIds::AutoPlotTag, g, K::MultiValueString, "auto-plot-tag", QVariantList(),
            "Auto Plot Specific Tag",
            "After loading a file (and other conditions depending on other settings), "
            "automatically plot this specific tag of the last loaded dataset. This option can be "
            "specified multiple times.",
            "If this setting is specified and after a file load no data view windows are opened "
            "yet, a data view window is opened automatically and the specified tags of the "
            "loaded file are automatically plotted. This option can be specified multiple "
            "times. Note: A regular expression or wildcard can be used when specifying the tag "
            "names, depending on other settings.");
    // The default of a single element is kept apart from the default of the whole option: the list
    // starts with no entries, while one element has the default "tag_name". Putting this text into
    // the list default instead would make the option start with one tag already set.
    tags.elementDefault = QStringLiteral("tag_name");
    // The vector receives a copy, so fields must be set before this call; a later change to the
    // local variable would not reach the list.
    specs.push_back(tags);
    // Enum options name no value kind. They pass a converter to a variant together with a typed
    // default, so the default is written as an enum constant and not as a bare number. The
    // converter and the default have to belong to the same enum.
    specs.push_back(enumOption(NodeIds::AutoPlotTrigger, g, "auto-plot-trigger", &Types::toVariant,
                               Types::AutoPlotTriggerMoment::AfterLoadNoDataViews,
                               "Auto Plot Trigger Moment",
                               "When the auto plot functionality is triggered.",
                               "The auto plot trigger mode determines when the auto plot "
                               "functionality is triggered."));
    // This default works together with the pattern syntax further down, which starts as Wildcard.
    // Read with the texts, a tag name such as "speed*" is therefore taken as a wildcard pattern by
    // default, and becomes a literal name once this option is off. Changing either default changes
    // what names that users have already entered will match.
    specs.push_back(option(NodeIds::AutoPlotUseRegEx, g, K::Bool, "auto-plot-use-reg-ex", true,
                           "Auto Plot Use Reg Ex",
                           "Whether or not the auto plot functionality uses a regular expression "
                           "when mathching tag names.",
                           "If this option is enabled, the auto plot functionality uses a "
                           "regular expression when matchin tag names. If this option is "
                           "disabled, the tag names are matched literally."));
    // On by default, so a pattern that fits three tags is meant to give one plot, not three.
    // Turning it off is what makes a wildcard select a whole family of tags.
    specs.push_back(option(NodeIds::AutoPlotStopAtFirst, g, K::Bool, "auto-plot-stop-at-first",
                           true, "Auto Plot Reg Ex Stop at First Match",
                           "Whether or not the auto plot functionality, when using a regular "
                           "expression, stops at the first matching tag.",
                           "If this option is enabled, the auto plot functionality, when using a "
                           "regular expression, will stop searching after the first matching "
                           "tag is found. Otherwise it will find all matching tags. Only "
                           "applicable if auto plot is using a regular expression."));
    // Off by default, in contrast to the two switches before it: by the text, "Speed" and "speed"
    // then count as the same name when a regular expression is used.
    specs.push_back(option(NodeIds::AutoPlotCaseSensitive, g, K::Bool, "auto-plot-case-sensitive",
                           false, "Auto Plot Reg Ex Case Sensitive",
                           "Whether or not the auto plot tag names are case sensitive when using "
                           "a regular expression.",
                           "If this option is enabled, the tag names for the auto plot "
                           "functionality are case sensitive when using a regular expression. "
                           "Only applicable if auto plot is using a regular expression."));
    // This enum goes with a converter of its own name, where the other enum options in these
    // tables pass toVariant. Keep the two together when copying this entry as a pattern for a new
    // option.
    specs.push_back(enumOption(NodeIds::AutoPlotPatternSyntax, g, "auto-plot-pattern-syntax",
                               &Types::filterPatternSyntaxToVariant,
                               Types::FilterPatternSyntax::Wildcard,
                               "Auto Plot Reg Ex Pattern Syntax",
                               "The pattern syntax used when auto plot uses a regular expression.",
                               "The pattern syntax used when auto plot uses a regular "
                               "expression. Only applicable if auto plot is using a regular "
                               "expression."));
}

// Appends eight specs: six switches for everyday behaviour, one enum for the marker sub-window
// and, last, a switch for the self test GUI that needs extra fields. All the everyday switches are
// on by default.
void appendBehaviourGroupOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = behaviourGroup;
    // Title and short text are the same string here. Removing one as a duplicate would still
    // compile, since the last text may be left out, as the self test entry below shows, but the
    // long text would then land in the place of the short one.
    specs.push_back(option(NodeIds::AutoSelectAxesForPlot, g, K::Bool, "auto-select-axes-for-plot",
                           true, "Auto Select Axes for Selected Plots",
                           "Auto Select Axes for Selected Plots",
                           "When a plot gets selected, automatically select the corresponding "
                           "axes."));
    // First of three switches that form a chain, going by their texts. With all three on, removing
    // the last tag of an axis deletes the axis, losing that axis deletes its group, and the plots
    // of the group are removed before the group itself. Turning one off stops the chain at that
    // point, so consider the three defaults together.
    specs.push_back(option(NodeIds::AutoDeleteAxes, g, K::Bool, "auto-delete-axes", true,
                           "Auto Delete Axes after Source Removal",
                           "Automatically delete axes after their last source has been removed.",
                           "When removing sources (e.g. tags) from axes, it may happen that an "
                           "axis wil no longer have any tags assigned to them. They will be "
                           "completely empty. If setting is on, an axis will automatically be "
                           "removed if its last source is removed. If this setting is off, the "
                           "empty axis will not be removed."));
    specs.push_back(option(NodeIds::AutoDeleteGroups, g, K::Bool, "auto-delete-groups", true,
                           "Auto Delete Groups after Axis Removal",
                           "Automatically delete groups after an axis has been removed.",
                           "When an axis is removed (unassigned) from a group, that group can no "
                           "longer have any plots because both axes must be assigned for that. "
                           "If this setting is on, a group will be automatically deleted after "
                           "an axis is removed. If this setting is off, the group will not be "
                           "removed."));
    // The text fixes an order as well as an effect: plots go before their group. With the switch
    // off, the sources stay assigned to the axes of the group that was removed.
    specs.push_back(option(NodeIds::AutoDeletePlots, g, K::Bool, "auto-delete-plots", true,
                           "Delete Plots of Removed Groups",
                           "When removing a group, also delete all the plots of the Groups",
                           "If this setting is enabled, all plots of a group will be removed "
                           "before that group is removed. If the setting is not enabled, data "
                           "sources will remain assigned to the axis of the removed group."));
    // The only entry of this group that is not a switch. Its default, AtEnd, belongs to the enum
    // for marker window rows and cannot be swapped for a constant of another enum.
    specs.push_back(enumOption(NodeIds::MarkerWindowAddPos, g, "marker-window-add-pos",
                               &Types::toVariant, Types::MarkerWindowAddRowAtType::AtEnd,
                               "Marker Sub-Window Add New Rows",
                               "New rows are added to this position in the marker sub-window.",
                               "This setting determines the position at which new rows are added "
                               "to the marker sub-window."));
    specs.push_back(option(NodeIds::MaximizeFirstDataview, g, K::Bool, "maximize-first-dataview",
                           true, "Auto Maximize First Data View Window",
                           "Automatically maximize the first data view window that is opened.",
                           "If this setting is enabled, the first data view window that is "
                           "opened, will be automatically maximized."));
    specs.push_back(option(NodeIds::AutoSaveToNewProject, g, K::Bool, "auto-save-to-new-project",
                           true, "Save to New Project File on Quit",
                           "Ask and possibly save the internal state to a new project file when "
                           "quiting the application.",
                           "When quiting the application and there is no current project, ask "
                           "the user if the internal state should be saved to a new project "
                           "file. If this setting is off, the internal state is *not* saved to a "
                           "project file."));
    // Never stored (empty key); hidden from the help, and a change asks for a restart.
    SettingsOptionSpec testGui = option(NodeIds::EnableTestGui, g, K::Bool, "", false,
                                        "Enable Self Test GUI", "Enable the self test GUI");
    // The long option name is given by hand, which no other entry in these tables does. The fields
    // set here and in the next two lines must be in place before the spec is copied into the
    // vector.
    testGui.longOption = QStringLiteral("enable-test-gui");
    testGui.requiresRestart = true;
    testGui.hiddenOption = true;
    specs.push_back(testGui);
}

// Appends three specs: the mode used when highlighting is toggled, then one number for the Fill
// mode and one for the Line mode. As Line is the default mode, the line width is the value that
// matters at first, and the alpha value comes into play when Fill is chosen.
void appendPlotHighlightingOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = plotHighlightingGroup;
    specs.push_back(enumOption(NodeIds::PlotHighlightDefault, g, "plot-highlight-default",
                               &Types::toVariant, Types::PlottableHighlightState::Line,
                               "Plot Highlight Toggle Default Mode",
                               "The default highlight mode to use when toggling highlighting of "
                               "plots.",
                               "This settings determines the default highlight mode to use when "
                               "toggling the highlight plots. When a highlight state is chosen "
                               "manually this is overridden."));
    // The limits span a full 8-bit alpha channel, from transparent at 0 to opaque at 255. The
    // default 50 gives 50 / 255, about 20 percent opacity, so what lies behind a filled plot still
    // shows through.
    specs.push_back(withLimits(
            option(NodeIds::PlotHighlightFillAlpha, g, K::Int, "plot-highlight-fill-alpha", 50,
                   "Plot Highlight Fill Alpha Default",
                   "When highlighting plots using the Fill method, this is the default alpha "
                   "(transparancy) value for the fill color.",
                   "This setting specifies the default alpha value for the fill color when using "
                   "the Fill method for highlighing plots. The alpha channel of a color specifies "
                   "the transparency effect, 0 represents a fully transparent color, while 255 "
                   "represents a fully opaque color."),
            0, 255));
    // The range starts at 2, so a width of 1 lies outside it, and the default 3 is just one step
    // above the lower limit. Raising that limit beyond 3 would call for a new default too.
    specs.push_back(withLimits(
            option(NodeIds::PlotHighlightLineWidth, g, K::Int, "plot-highlight-line-width", 3,
                   "Plot Highlight Line Width Default",
                   "When highlighting plots using the Line method, this is the default line "
                   "width.",
                   "This setting specifies the default line width when using the Line method for "
                   "highlighing plots."),
            2, 128));
}

// Appends five switches that say what else happens when a plot is hidden. Four are on by default;
// the exception is the rule that hides a marker item as soon as any one of its plots is hidden.
void appendPlotVisibilityOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = plotVisibilityGroup;
    specs.push_back(option(NodeIds::HidePointMarkersWhenPlotHidden, g, K::Bool,
                           "hide-point-markers-when-plot-hidden", true,
                           "Hide Point Markers when a Plot is Hidden",
                           "When a plot is hidden, hide all point markers associated with that "
                           "plot as well.",
                           "If this setting is on, all point markers associated with a plot will "
                           "be hidden when that plot is hidden. When the plot is shown again, "
                           "the point markers will be shown again as well. If this setting is "
                           "off, the point markers will remain visible (and can be interacted "
                           "with) even when the associated plot is invisible."));
    // The sense is negative here and in the next entry: true takes a feature away while the plot
    // is hidden, and false keeps it. Code that reads these values has to treat true as "not
    // available".
    specs.push_back(option(NodeIds::DisableMouseMarkersWhenPlotHidden, g, K::Bool,
                           "disable-mouse-markers-when-plot-hidden", true,
                           "Disable Mouse Markers for Hidden Plots",
                           " When a plot is hidden, disable mouse markers for that plot.",
                           "If this setting is on, mouse markers can no longer be created for "
                           "hidden plots. This means that it is not possible to point at a graph "
                           "and highlight a specific point / sample on the plot. If this setting "
                           "is off, mouse markers can still be created for hidden plots and "
                           "specific points on the plot can be highlighted even when the plot is "
                           "hidden."));
    specs.push_back(option(NodeIds::DisableInfoAboutHiddenPlots, g, K::Bool,
                           "disable-info-about-hidden-plots", true,
                           "Disable Info about Hidden Plots",
                           "When a plot is hidden, disable certain information, e.g. status bar "
                           "info, for that plot.",
                           "If this setting is on, certain information about a plot, e.g. status "
                           "bar info, is not available when that plot is hidden. When the plot "
                           "is shown again, information will be available again. If this "
                           "setting is off, information about  hidden plots remains available "
                           "and keeps begin updated."));
    // Read this together with the next entry. Take a marker item connected to two plots: with the
    // defaults it stays visible while one plot is hidden and disappears when both are. With this
    // switch on, it is already hidden after the first.
    specs.push_back(option(NodeIds::HideMarkerItemWhenAnyPlotHidden, g, K::Bool,
                           "hide-marker-item-when-any-plot-hidden", false,
                           "Hide Marker Items when any Plot is Hidden",
                           "Hide a marker item if *at least one* plot it connects to is hidden.",
                           "If this setting is on, markers items will be hidden if *at least "
                           "one* plot they connect to is hidden. If this setting is off, markers "
                           "items will remain visible even if plots they connect to are "
                           "hidden."));
    // The weaker of the two marker item rules. If all connected plots are hidden, then at least
    // one is, so this switch makes no difference for a connected item while the one above is on.
    specs.push_back(option(NodeIds::HideMarkerItemWhenAllPlotsHidden, g, K::Bool,
                           "hide-marker-item-when-all-plots-hidden", true,
                           "Hide Marker Items when all Plots are Hidden",
                           "Hide a marker item if *all* plots it connects to are hidden.",
                           "If this setting is on, markers items will be hidden if *all* plots "
                           "they connect to are hidden. If this setting is off, markers items "
                           "will remain visible even if plots they connect to are hidden."));
}

// Appends ten specs in three parts: detection and range of binary axes, the scaling modes for
// defaults and for plots being added, removed or moved, and the two numbers that the exponential
// and linear methods work with.
void appendAxisScalingOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = axisScalingGroup;
    // By the rule in the text, data with minimum 0.0 and maximum 1.0 counts as binary, and so does
    // data that is constantly 0.0 or constantly 1.0. Data running from 0.0 to 0.5 does not,
    // because its maximum is neither value.
    specs.push_back(option(NodeIds::DetectBinaryAxes, g, K::Bool, "detect-binary-axes", true,
                           "Detect and Use Binary Axes",
                           "Attempt to detect binary data and scale axes accordingly.",
                           "When this option is enabled, an attempt is made to detect if data is "
                           "binary. Data is considered binary if the minimum and the maximum is "
                           "exactly 0.0 or 1.0. Note that this is not always correct as normal "
                           "data could also have a minimum of 0.0 and a maximum of 1.0 for "
                           "example."));
    // Together with the upper value this gives a range of -3 to 2, five units high. On a linear
    // axis a binary 0 then sits at 3/5, or 60 percent of the height, and a 1 at 4/5, or 80
    // percent, so the signal fills one fifth of the axis.
    specs.push_back(option(NodeIds::BinaryAxisLower, g, K::Double, "binary-axis-lower", -3.0,
                           "Binary Axis Range Lower", "The lower value of the binary axis range.",
                           "A binary axis has a configurable range from lower to upper. This "
                           "value is the lower value of the range. Make sure that the lower value "
                           "is lower than the upper value. Note: The axes need to be rescaled "
                           "(e.g. range reset) for this change to take effect."));
    // The lower value has to stay below this one, as both texts ask; the defaults keep to that
    // with -3.0 and 2.0. Check the pair when changing either, since each is described as a
    // separate option.
    specs.push_back(option(NodeIds::BinaryAxisUpper, g, K::Double, "binary-axis-upper", 2.0,
                           "Binary Axis Range Upper", "The upper value of the binary axis range.",
                           "A binary axis has a configurable range from lower to upper. This "
                           "value is the upper value of the range. Make sure that the upper value "
                           "is higher than the lower value. Note: The axes need to be rescaled "
                           "(e.g. range reset) for this change to take effect."));
    // Data and time axes have separate enum types, so a mode of one cannot be given as the default
    // of the other. Exponential as the default here means that the base defined further down
    // matters without the user choosing anything.
    specs.push_back(enumOption(NodeIds::ScaleDataAxisDefault, g, "scale-data-axis-default",
                               &Types::toVariant, Types::AutoScaleDataAxisDefaultMode::Exponential,
                               "Auto Scale Data Axis Default",
                               "The default auto scale mode for data axes.",
                               "This setting determines the default auto scale method for data "
                               "axes. This is used, amongst others, to reset the scaling of "
                               "axes"));
    specs.push_back(enumOption(NodeIds::ScaleTimeAxisDefault, g, "scale-time-axis-default",
                               &Types::toVariant, Types::AutoScaleTimeAxisDefaultMode::BestFit,
                               "Auto Scale Time Axis Default",
                               "The default auto scale mode for time axes.",
                               "This setting determines the default auto scale method for time "
                               "axes. This is used, amongst others, to reset the scaling of "
                               "axes"));
    // First of three entries for what happens to the axes after a plot is added, removed or moved.
    // Each event has its own enum type and its own default: adding extends the scale, removing
    // leaves it alone, and moving matches the source axis.
    specs.push_back(enumOption(NodeIds::ScalePlotAdd, g, "scale-plot-add", &Types::toVariant,
                               Types::AutoScaleAfterAddSourceMode::ScaleExtendEnsureVisible,
                               "Auto Scale After Add Plot",
                               "How to (re-)scale the axes after a plot is added.",
                               "This setting determines how axes should be (re-)scaled after a "
                               "plot has been added."));
    specs.push_back(enumOption(NodeIds::ScalePlotRemove, g, "scale-plot-remove", &Types::toVariant,
                               Types::AutoScaleAfterRemoveSourceMode::NoScaling,
                               "Auto Scale After Remove Plot",
                               "How to (re-)scale the axes after a plot is removed.",
                               "This setting determines how axes should be (re-)scaled after a "
                               "plot has been removed."));
    specs.push_back(enumOption(NodeIds::ScalePlotMove, g, "scale-plot-move", &Types::toVariant,
                               Types::AutoScaleAfterMovePlotMode::ScaleMatchSource,
                               "Auto Scale After Move Plot to New Axis",
                               "How to (re-)scale new axes after a plot is moved to them.",
                               "This setting determines how to scale newly created axes after "
                               "moving plots to them."));
    // The default is written 10.0 and not 10, so that its type agrees with the Double kind of the
    // option. The other Double entries do the same.
    specs.push_back(option(NodeIds::ExpScaleBase, g, K::Double, "exp-scale-base", 10.0,
                           "Exponential Axis Scaling Base",
                           "The base of the exponential function used for exponential axis "
                           "scaling.",
                           "This value is the base value for the exponential axis scaling, e.g. "
                           "when base = 10, the scaling will be 1, 10, 100, 1000 etc... Note: The "
                           "axes need to be rescaled (e.g. range reset) for this change to take "
                           "effect."));
    // It has the same default as the base above but another meaning: the third linear step is 3 *
    // 10 = 30, while the third power of the exponential base is 10 * 10 * 10 = 1000.
    specs.push_back(option(NodeIds::LinearScaleStep, g, K::Double, "linear-scale-step", 10.0,
                           "Linear Axis Scaling Step Size",
                           "The step size of the linear function used for linear axis scaling.",
                           "This value is thestep size for the linear axis scaling, e.g. when "
                           "step size = 10, the scaling will be 10, 20, 30 etc... Note: The axes "
                           "need to be rescaled (e.g. range reset) for this change to take "
                           "effect."));
}

// Appends four switches, two for zooming and two for dragging, all on by default. For each action
// one switch limits it to selected axes and the other covers the case where nothing is selected.
// Going by the texts, with three axes and one selected, only that one moves; with none selected,
// all three do.
void appendAxisDragZoomOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = axisDragZoomGroup;
    specs.push_back(option(NodeIds::ZoomSelectedOnly, g, K::Bool, "zoom-selected-only", true,
                           "Zoom Selected Axes Only", "Zoom Selected Axes Only",
                           "If this option is checked, zooming can only be done with slected "
                           "axes. If this option is not checked, all axes can always be "
                           "zoomed."));
    specs.push_back(option(NodeIds::DragSelectedOnly, g, K::Bool, "drag-selected-only", true,
                           "Drag Selected Axes Only", "Drag Selected Axes Only",
                           "If this option is checked, dragging can only be done with slected "
                           "axes. If this option is not checked, all axes can always be "
                           "dragged."));
    // This softens the selected-only rule for dragging: an empty selection is treated as if every
    // axis were selected. With this off and the selected-only switch on, a drag without a
    // selection has no axis to act on. The zoom entry below works in the same way.
    specs.push_back(option(NodeIds::DragNoneSelected, g, K::Bool, "drag-none-selected", true,
                           "Allow Drag with no Selected Axes",
                           "Allow dragging even if no axes are selected.",
                           "If this option is checked, dragging can be perfomed even when no "
                           "axes are selected. In this case it is assumed that all axes are "
                           "selected."));
    specs.push_back(option(NodeIds::ZoomNoneSelected, g, K::Bool, "zoom-none-selected", true,
                           "Allow Zoom with no Selected Axes",
                           "Allow zooming even if no axes are selected.",
                           "If this option is checked, zooming can be perfomed even when no axes "
                           "are selected. In this case it is assumed that all axes are "
                           "selected."));
}

} // namespace

// The only function here that can be called from outside this source file. It adds 37 specs behind
// whatever the vector already holds and removes nothing, so a second call on the same vector would
// add every option again. The vector may reallocate while it grows, so references to its elements
// taken before the call must not be used afterwards.
void appendBehaviourOptions(std::vector<SettingsOptionSpec> &specs)
{
    // The order of these calls is the order of the groups in the vector. A new helper has to be
    // added here as well, or its options never reach the list.
    appendAutoPlotOptions(specs);
    appendBehaviourGroupOptions(specs);
    appendPlotHighlightingOptions(specs);
    appendPlotVisibilityOptions(specs);
    appendAxisScalingOptions(specs);
    appendAxisDragZoomOptions(specs);
}

} // namespace Zv::Plot::SettingsOptionTables
